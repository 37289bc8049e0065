// libFuzzer target: every input is either a puzzle within every limit or a
// refusal of one line; anything else stops the run.

#include "PuzzleFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool withinLimits(const BlockSize& size)
{
    return std::min({size.width, size.height, size.depth}) >= 1
        && std::max({size.width, size.height, size.depth}) <= puzzleLimits::largestExtent;
}

std::uint64_t volume(const BlockSize& size)
{
    return std::uint64_t{size.width} * size.height * size.depth;
}

// Tries all six orientations, unlike the reader, which compares sorted extents.
bool fitsSomehow(const BlockSize& block, const BlockSize& container)
{
    const std::array<std::uint32_t, 3> extents{block.width, block.height, block.depth};
    constexpr std::array<std::array<int, 3>, 6> orders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    return std::any_of(orders.begin(), orders.end(), [&](const std::array<int, 3>& order) {
        return extents[order[0]] <= container.width && extents[order[1]] <= container.height
            && extents[order[2]] <= container.depth;
    });
}

bool valid(const Puzzle& puzzle)
{
    if (!withinLimits(puzzle.container) || puzzle.blocks.empty() || puzzle.blocks.size() > puzzleLimits::mostBlocks
        || puzzle.colours.size() != puzzle.blocks.size()) {
        return false;
    }
    std::uint64_t total = 0;
    for (const BlockSize& block : puzzle.blocks) {
        if (!withinLimits(block) || !fitsSomehow(block, puzzle.container)) {
            return false;
        }
        total += volume(block); // no wrap: every block fits, and the total is checked as it grows
        if (total > volume(puzzle.container)) {
            return false;
        }
    }
    return std::all_of(puzzle.colours.begin(), puzzle.colours.end(), [](const BlockColour& c) {
        return c.red >= 0 && c.red <= 1 && c.green >= 0 && c.green <= 1 && c.blue >= 0 && c.blue <= 1;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PuzzleReading reading = readPuzzleText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    const bool refusedInOneLine = !reading.refusal.empty() && reading.refusal.find('\n') == std::string::npos
        && reading.refusal.starts_with("fuzz.toml");
    if (reading.puzzle ? !valid(*reading.puzzle) || !reading.refusal.empty() : !refusedInOneLine) {
        std::abort();
    }
    return 0;
}
