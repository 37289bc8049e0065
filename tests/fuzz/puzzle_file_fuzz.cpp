// libFuzzer target: every input is either a puzzle within every limit or a
// refusal of one line; anything else stops the run.

#include "PuzzleFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

// Both bounds are inclusive. Testing the smallest side rejects a zero in any direction, and
// testing the largest covers the upper limit for all three.
bool withinLimits(const BlockSize& size)
{
    return std::min({size.width, size.height, size.depth}) >= 1
        && std::max({size.width, size.height, size.depth}) <= puzzleLimits::largestExtent;
}

std::uint64_t volume(const BlockSize& size)
{
    // Widening the first factor makes the whole product 64-bit; in 32 bits, 2048 x 2048 x 2048 =
    // 2^33 would wrap to 0.
    return std::uint64_t{size.width} * size.height * size.depth;
}

// Tries all six orientations, unlike the reader, which compares sorted extents.
bool fitsSomehow(const BlockSize& block, const BlockSize& container)
{
    const std::array<std::uint32_t, 3> extents{block.width, block.height, block.depth};
    constexpr std::array<std::array<int, 3>, 6> orders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    // For a 1x3x2 block in a 3x2x1 container, the order {1, 2, 0} gives 3, 2, 1, which fits
    // exactly.
    return std::any_of(orders.begin(), orders.end(), [&](const std::array<int, 3>& order) {
        return extents[order[0]] <= container.width && extents[order[1]] <= container.height
            && extents[order[2]] <= container.depth;
    });
}

// Cells within the coordinate limit, none twice.
bool distinctInRange(const std::vector<CellPosition>& cells, std::set<CellPosition>& seen)
{
    for (const CellPosition& cell : cells) {
        // The range test comes first, so only cells in range enter the set. Callers go on to use
        // the filled set, which is complete only when this returns true.
        if (std::max({cell[0], cell[1], cell[2]}) > 1023 || !seen.insert(cell).second) {
            return false;
        }
    }
    return true;
}

// Face to face, found here by a walk from the first cell.
bool joined(const std::set<CellPosition>& cells)
{
    // Reads the first cell, so the set must not be empty; validPiece checks that before calling.
    std::set<CellPosition> reached{*cells.begin()};
    std::vector<CellPosition> toVisit{*cells.begin()};
    while (!toVisit.empty()) {
        const CellPosition cell = toVisit.back();
        toVisit.pop_back();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // Adding ~0u subtracts one modulo 2^32. From 0 it gives 4294967295, which no cell
            // holds because coordinates stop at 1023, so the lookup simply misses.
            for (const std::uint32_t step : {1u, ~0u}) {
                CellPosition next = cell;
                next[axis] += step;
                // A cell is queued only when first reached, so the walk ends even where cells form
                // a ring.
                if (cells.count(next) != 0 && reached.insert(next).second) {
                    toVisit.push_back(next);
                }
            }
        }
    }
    return reached.size() == cells.size();
}

bool validPiece(const PieceShape& piece, const BlockSize& container)
{
    std::set<CellPosition> cells;
    // The order matters: distinctInRange fills the set that joined then walks.
    if (piece.cells.empty() || !distinctInRange(piece.cells, cells) || !joined(cells)) {
        return false;
    }
    // Starts one above the largest coordinate allowed, so the first cell always replaces it.
    std::array<std::uint32_t, 3> low{1024, 1024, 1024};
    std::array<std::uint32_t, 3> high{};
    for (const CellPosition& cell : cells) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], cell[axis]);
            high[axis] = std::max(high[axis], cell[axis]);
        }
    }
    // Both ends count, so cells from x = 5 to x = 7 are 3 wide. Only the bounding box is tested,
    // wherever the piece's coordinates start.
    return fitsSomehow({high[0] - low[0] + 1, high[1] - low[1] + 1, high[2] - low[2] + 1}, container);
}

bool valid(const Puzzle& puzzle)
{
    const std::size_t count = puzzle.blocks.size() + puzzle.pieces.size();
    if (!withinLimits(puzzle.container) || count == 0 || count > puzzleLimits::mostBlocks
        || puzzle.colours.size() != count) {
        return false;
    }
    const bool shapes = !puzzle.pieces.empty() || !puzzle.holes.empty();
    // Pieces and holes are searched cell by cell: at most 2^24 of them.
    if (shapes && volume(puzzle.container) > (std::uint64_t{1} << 24)) {
        return false;
    }
    std::set<CellPosition> holes;
    if (!distinctInRange(puzzle.holes, holes)) {
        return false;
    }
    for (const CellPosition& hole : holes) {
        if (hole[0] >= puzzle.container.width || hole[1] >= puzzle.container.height
            || hole[2] >= puzzle.container.depth) {
            return false;
        }
    }
    // The holes are distinct and inside the container by now, so this cannot drop below zero.
    const std::uint64_t target = volume(puzzle.container) - holes.size();
    std::uint64_t total = 0;
    for (const BlockSize& block : puzzle.blocks) {
        if (!withinLimits(block) || !fitsSomehow(block, puzzle.container)) {
            return false;
        }
        total += volume(block); // no wrap: every block fits, and the total is checked as it grows
        // Filling less than the target is accepted. A 2x2x1 container with one hole has a target
        // of 3: three unit cubes pass, a fourth does not.
        if (total > target) {
            return false;
        }
    }
    for (const PieceShape& piece : puzzle.pieces) {
        if (!validPiece(piece, puzzle.container)) {
            return false;
        }
        total += piece.cells.size();
        if (total > target) {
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
    // A puzzle must be valid and come with no refusal text; without a puzzle, the refusal must be
    // one line starting with the name passed to the reader.
    if (reading.puzzle ? !valid(*reading.puzzle) || !reading.refusal.empty() : !refusedInOneLine) {
        std::abort();
    }
    return 0;
}
