#pragma once

#include <cstdint>
#include <vector>

struct BlockSize {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t depth;
};

// A container and the blocks to pack into it. Block ids are the positions in
// `blocks` plus one; the container is 0.
struct Puzzle {
    BlockSize container;
    std::vector<BlockSize> blocks;
};
