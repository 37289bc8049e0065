#include "LowestCornerSearch.h"

#include "Box.h"
#include "CellUnit.h"
#include "Extents.h"
#include "MemoryBound.h"
#include "PackingSolver.h"

#include <algorithm>

std::uint64_t LowestCornerSearch::bytesNeeded(const Puzzle& puzzle, SearchGoal goal)
{
    const Extents cells = cellExtents(puzzle);
    // A row of bits along X takes whole 64-bit words; counting adds an owner a cell.
    const std::uint64_t words = (std::uint64_t{cells[0]} + 63) / 64 * cells[1] * cells[2];
    const std::uint64_t owners = goal == SearchGoal::EveryArrangement ? volumeOf(cells) : 0;
    // The walk's levels, 16 bytes each, grow only as deep as it goes: at most
    // a level a cell, 256 MiB for the largest grid.
    return words * sizeof(std::uint64_t) + owners * sizeof(std::uint16_t);
}

std::optional<std::string> LowestCornerSearch::refusal(const Puzzle& puzzle, SearchGoal goal, unsigned threads)
{
    const std::uint64_t cells = volumeOf(cellExtents(puzzle));
    if (cells > maxCells) {
        return "the lowest-empty-corner search takes a container of at most " + std::to_string(maxCells)
            + " cells, and this one has " + std::to_string(cells);
    }
    return memoryRefusal("the lowest-empty-corner search", "grid", bytesNeeded(puzzle, goal), threads);
}

LowestCornerSearch::LowestCornerSearch(SearchSteps& steps, std::span<Box> blocks, const Puzzle& puzzle, SearchGoal goal)
    : steps(steps)
    , grid(cellExtents(puzzle)[0], cellExtents(puzzle)[1], cellExtents(puzzle)[2])
    , shelf(blocks, cellUnit(puzzle), remaining, placed)
    , kinds(shelf.kinds())
{
    const std::uint64_t cells = volumeOf(cellExtents(puzzle));
    emptyCellsLeft = cells > shelf.blockCells() ? cells - shelf.blockCells() : 0;
    if (goal == SearchGoal::EveryArrangement) {
        symmetry.emplace(cellExtents(puzzle));
    }
}

void LowestCornerSearch::enter(std::span<const Decision> path)
{
    for (const Decision& decision : path) {
        open(grid.lowestFreeFrom(lowestEmpty));
        Level& level = levels.back();
        level.kind = static_cast<std::uint16_t>(decision[0]);
        level.orientation = static_cast<std::uint8_t>(decision[1]);
        if (level.kind < kinds.size()) {
            place(level);
            level.filling = Filling::Block;
        } else {
            empty(level);
        }
    }
    floor = levels.size();
}

void LowestCornerSearch::leave()
{
    while (!levels.empty()) {
        fill(levels.back());
        close();
    }
    floor = 0;
}

std::vector<Decision> LowestCornerSearch::path() const
{
    std::vector<Decision> decisions;
    decisions.reserve(levels.size());
    for (const Level& level : levels) {
        decisions.push_back({level.kind, level.orientation, 0, 0});
    }
    return decisions;
}

bool LowestCornerSearch::walk()
{
    // A level below each decision (or at the start) tries its point's
    // choices until one is taken or none is left.
    return walkLevels(
        steps, levels, floor,
        [this] { return symmetry ? symmetry->fixes() : std::uint64_t{0}; },
        [this] {
            if (const OccupancyGrid::Cell at = grid.lowestFreeFrom(lowestEmpty); at.z != grid.depth()) {
                open(at);
            }
        },
        [this] { return advance(levels.back()); });
}

void LowestCornerSearch::open(OccupancyGrid::Cell at)
{
    levels.push_back({at});
    // Every cell before it is taken: the levels below look on from here.
    lowestEmpty = at;
}

void LowestCornerSearch::close()
{
    levels.pop_back();
    lowestEmpty = levels.empty() ? OccupancyGrid::Cell{0, 0, 0} : levels.back().at;
}

// Takes the level's next choice: true when the walk goes below it; false
// when it has none left (or the search was stopped), and the level is closed.
bool LowestCornerSearch::advance(Level& level)
{
    const Filling before = level.filling;
    fill(level);
    if (before == Filling::Block) {
        ++level.orientation;
    }
    if (before != Filling::LeftEmpty && steps.searching()) {
        const OccupancyGrid::Cell at = level.at;
        for (; level.kind < kinds.size(); ++level.kind, level.orientation = 0) {
            const BlockShelf::Kind& kind = kinds[level.kind];
            if (kind.free.empty()) {
                continue;
            }
            for (; level.orientation < kind.orientations.size(); ++level.orientation) {
                const auto [width, height, depth] = kind.orientations[level.orientation];
                if (at.x + width > grid.width() || at.y + height > grid.height() || at.z + depth > grid.depth()
                    || !grid.isFree(at, width, height, depth)) {
                    steps.reject();
                    continue;
                }
                place(level);
                level.filling = Filling::Block;
                steps.accept();
                if (steps.goesDeeper(levels.size())) {
                    return true;
                }
                unplace(level);
                level.filling = Filling::Nothing;
            }
        }
        if (emptyCellsLeft > 0) {
            empty(level);
            if (steps.goesDeeper(levels.size())) {
                return true;
            }
            fill(level);
        }
    }
    close();
    return false;
}

// Takes back whatever stands at the level's point.
void LowestCornerSearch::fill(Level& level)
{
    if (level.filling == Filling::Block) {
        unplace(level);
    } else if (level.filling == Filling::LeftEmpty) {
        ++emptyCellsLeft;
        grid.flip(level.at, 1, 1, 1);
    }
    level.filling = Filling::Nothing;
}

// Leaves the level's point empty for good: the space over pays for it.
void LowestCornerSearch::empty(Level& level)
{
    level.kind = static_cast<std::uint16_t>(kinds.size());
    level.orientation = 0;
    level.filling = Filling::LeftEmpty;
    grid.flip(level.at, 1, 1, 1);
    --emptyCellsLeft;
}

// Places the lowest free block of the level's kind, turned so, at its point.
void LowestCornerSearch::place(const Level& level)
{
    const Extents& size = kinds[level.kind].orientations[level.orientation];
    const Extents corner{level.at.x, level.at.y, level.at.z};
    shelf.place(level.kind, corner, size);
    grid.flip(level.at, size[0], size[1], size[2]);
    if (symmetry) {
        symmetry->add(corner, size);
    }
}

void LowestCornerSearch::unplace(const Level& level)
{
    const Extents& size = kinds[level.kind].orientations[level.orientation];
    if (symmetry) {
        symmetry->removeLast();
    }
    grid.flip(level.at, size[0], size[1], size[2]);
    shelf.takeBackLast(level.kind);
}
