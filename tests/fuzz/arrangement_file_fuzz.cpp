// libFuzzer target: every input, read as a file of arrangements of one of two
// puzzles, is either refused in one line naming the file or gives
// arrangements that the target's own check accepts; anything else stops the run.

#include "ArrangementFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The seven-block puzzle, and blocks with an L-shaped piece.
Puzzle puzzleNumber(std::uint8_t which)
{
    if (which % 2 == 0) {
        return {{6, 5, 2}, {{2, 2, 2}, {3, 2, 2}, {1, 3, 2}, {1, 2, 3}, {3, 1, 2}, {1, 5, 2}, {2, 3, 2}}};
    }
    Puzzle puzzle{{3, 2, 1}, {{1, 1, 1}, {1, 1, 1}}};
    puzzle.pieces.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "L"});
    puzzle.holes.push_back({2, 1, 0});
    return puzzle;
}

// Every unit cell of the arrangement, once, inside the container and off the holes.
bool fillsDistinctCells(const Arrangement& arrangement, const Puzzle& puzzle)
{
    const std::size_t pieces = puzzle.blocks.size() + puzzle.pieces.size();
    if (arrangement.placements.size() != pieces) {
        return false;
    }
    std::set<CellPosition> taken(puzzle.holes.begin(), puzzle.holes.end());
    std::set<std::uint32_t> ids;
    for (const PlacedPiece& placed : arrangement.placements) {
        ids.insert(placed.id);
        std::vector<CellPosition> cells = placed.cells;
        if (cells.empty()) {
            for (std::uint32_t z = 0; z < placed.extents.depth; ++z) {
                for (std::uint32_t y = 0; y < placed.extents.height; ++y) {
                    for (std::uint32_t x = 0; x < placed.extents.width; ++x) {
                        cells.push_back({placed.position[0] + x, placed.position[1] + y, placed.position[2] + z});
                    }
                }
            }
        }
        for (const CellPosition& cell : cells) {
            const bool inside = cell[0] < puzzle.container.width && cell[1] < puzzle.container.height
                && cell[2] < puzzle.container.depth;
            if (!inside || !taken.insert(cell).second) {
                return false;
            }
        }
    }
    return ids.size() == pieces && *ids.begin() == 1 && *ids.rbegin() == pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const Puzzle puzzle = puzzleNumber(data[0]);
    // A file in memory: the reader takes paths, and reads regular files only.
    const int file = ::memfd_create("arrangements", MFD_CLOEXEC);
    if (file < 0 || ::write(file, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) {
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const ArrangementFileReading reading = readArrangementFile(path, puzzle, 50);
    ::close(file);
    if (reading.refusal) {
        const std::string& message = *reading.refusal;
        if (!message.starts_with(path + ":") || message.find('\n') != std::string::npos
            || !reading.arrangements.empty()) {
            std::abort();
        }
        return 0;
    }
    if (reading.arrangements.size() > 50) {
        std::abort();
    }
    for (const Arrangement& arrangement : reading.arrangements) {
        if (!fillsDistinctCells(arrangement, puzzle)) {
            std::abort();
        }
    }
    return 0;
}
