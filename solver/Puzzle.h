#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BlockSize {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t depth;
};

// A block's colour, each component from 0 to 1.
struct BlockColour {
    float red;
    float green;
    float blue;
};

// A container and the blocks to pack into it. Block ids are the positions in
// `blocks` plus one; the container is 0.
struct Puzzle {
    BlockSize container;
    std::vector<BlockSize> blocks;
    // Shown in the window's title; the built-in puzzle has none.
    std::string name = {};
    // One per block, or none at all: then each block's colour follows its size.
    std::vector<BlockColour> colours = {};
};
