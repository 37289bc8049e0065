/*
 * Spreads blocks from the container's centre axis by axis, and finds the next slice height in one
 * pass over the block tops, whatever their order.
 */
#include "ExplodeSlice.h"

std::array<double, 3> explodedOffset(const Box& block, const Box& container, double factor)
{
    // Twice the centres, so that odd extents stay whole numbers until the factor.
    const auto away = [factor](std::uint32_t at, std::uint32_t extent, std::uint32_t whole) {
        // At 0 with extent 3 in a whole of 10 this is -7, so a factor of 1 moves the block by
        // -3.5.
        const double doubled = 2.0 * at + extent - static_cast<double>(whole);
        return factor * doubled / 2.0;
    };
    return {away(block.x, block.width, container.width), away(block.y, block.height, container.height),
        away(block.z, block.depth, container.depth)};
}

std::optional<std::uint32_t> movedSlice(
    std::optional<std::uint32_t> top, int direction, const std::vector<Box>& placed, const Box& container)
{
    const std::uint32_t now = top.value_or(container.height);
    std::optional<std::uint32_t> next;
    for (const Box& block : placed) {
        const std::uint32_t blockTop = block.y + block.height;
        if (direction < 0 && blockTop < now && (!next || blockTop > *next)) {
            next = blockTop;
        }
        if (direction > 0 && blockTop > now && blockTop < container.height && (!next || blockTop < *next)) {
            next = blockTop;
        }
    }
    if (direction > 0 && !next) {
        return std::nullopt;
    }
    // With nothing lower the slice stays put: tops 2, 5 and 8 under height 8 give 5, then 2, then
    // 2 again.
    return next ? next : top;
}
