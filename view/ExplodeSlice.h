#pragma once

#include "Box.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Where an exploded block stands: moved away from the container's centre by
// `factor` times its own centre's offset from it, in block units.
std::array<double, 3> explodedOffset(const Box& block, const Box& container, double factor);

// The slice's next height, one block top lower (`direction` < 0) or higher,
// among the tops of `placed`. Down from no slice starts under the container's
// top; up past the highest top below the container's ends the slice.
std::optional<std::uint32_t> movedSlice(
    std::optional<std::uint32_t> top, int direction, const std::vector<Box>& placed, const Box& container);

// Whether a block lies wholly at or under the slice's height: drawn solid.
inline bool underSlice(const Box& block, std::optional<std::uint32_t> top)
{
    return !top || block.y + block.height <= *top;
}
