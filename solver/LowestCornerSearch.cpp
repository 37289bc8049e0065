#include "LowestCornerSearch.h"

#include "Box.h"
#include "Extents.h"
#include "PackingSolver.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// Without space over, every block stands at sums of extents along each axis,
// so the extents' greatest common divisor can be the grid's unit; with space
// over, a block may stand at any whole position.
std::uint32_t gridUnit(const Puzzle& puzzle)
{
    std::uint64_t blocksVolume = 0;
    std::uint32_t divisor = 0;
    for (const BlockSize& block : puzzle.blocks) {
        blocksVolume += volumeOf(block);
        for (std::uint32_t extent : extentsOf(block)) {
            divisor = std::gcd(divisor, extent);
        }
    }
    if (blocksVolume != volumeOf(puzzle.container)) {
        return 1;
    }
    for (std::uint32_t extent : extentsOf(puzzle.container)) {
        divisor = std::gcd(divisor, extent);
    }
    return std::max(divisor, 1u);
}

Extents inUnits(const Extents& extents, std::uint32_t unit)
{
    return {extents[0] / unit, extents[1] / unit, extents[2] / unit};
}

std::string mebibytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (std::uint64_t{1} << 20) - 1) >> 20) + " MiB";
}

} // namespace

std::uint64_t LowestCornerSearch::bytesNeeded(const Puzzle& puzzle, SearchGoal goal)
{
    const Extents cells = inUnits(extentsOf(puzzle.container), gridUnit(puzzle));
    // A row of bits along X takes whole 64-bit words; counting adds an owner a cell.
    const std::uint64_t words = (std::uint64_t{cells[0]} + 63) / 64 * cells[1] * cells[2];
    const std::uint64_t owners = goal == SearchGoal::EveryArrangement ? volumeOf(cells) : 0;
    // The walk's levels, 16 bytes each, grow only as deep as it goes: at most
    // a level a cell, 256 MiB for the largest grid.
    return words * sizeof(std::uint64_t) + owners * sizeof(std::uint16_t);
}

std::optional<std::string> LowestCornerSearch::refusal(const Puzzle& puzzle, SearchGoal goal, unsigned threads)
{
    const std::uint64_t cells = volumeOf(inUnits(extentsOf(puzzle.container), gridUnit(puzzle)));
    if (cells > maxCells) {
        return "the lowest-empty-corner search takes a container of at most " + std::to_string(maxCells)
            + " cells, and this one has " + std::to_string(cells);
    }
    const std::uint64_t each = bytesNeeded(puzzle, goal);
    if (each * threads <= maxBytes) {
        return std::nullopt;
    }
    const std::uint64_t fitting = maxBytes / each;
    return "the lowest-empty-corner search needs " + mebibytes(each) + " for its grid on each of " + std::to_string(threads)
        + " threads, more than the " + mebibytes(maxBytes) + " it may take"
        + (fitting > 0 ? "; " + std::to_string(fitting) + " threads would fit" : std::string());
}

LowestCornerSearch::LowestCornerSearch(SearchSteps& steps, std::span<Box> blocks, const Puzzle& puzzle, SearchGoal goal)
    : steps(steps)
    , unit(gridUnit(puzzle))
    , grid(puzzle.container.width / unit, puzzle.container.height / unit, puzzle.container.depth / unit)
{
    // Kinds in the order of their lowest id; within a kind, the lowest id is placed first.
    std::map<Extents, std::size_t> kindOfSize;
    std::uint64_t blockCells = 0;
    remainingSlot.resize(blocks.size() + 1);
    for (Box& block : blocks) {
        remainingSlot[block.id] = static_cast<std::uint32_t>(remaining.size());
        remaining.push_back(&block);
        const Extents size = inUnits({block.width, block.height, block.depth}, unit);
        blockCells += volumeOf(size);
        const auto [entry, isNew] = kindOfSize.try_emplace(sortedExtents(size), kinds.size());
        if (isNew) {
            kinds.push_back({distinctOrientations(size), {}});
        }
        std::vector<Box*>& free = kinds[entry->second].free;
        free.insert(free.begin(), &block);
    }
    placed.reserve(blocks.size());
    const std::uint64_t cells = volumeOf(Extents{grid.width(), grid.height(), grid.depth()});
    emptyCellsLeft = cells > blockCells ? cells - blockCells : 0;
    if (goal == SearchGoal::EveryArrangement) {
        cellActions = cellActionsOf({grid.width(), grid.height(), grid.depth()});
        placements.reserve(blocks.size());
        cornerOwner.assign(cells, 0);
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
        [this] { return steps.counting() ? symmetriesFixingArrangement() : std::uint64_t{0}; },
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
            const Kind& kind = kinds[level.kind];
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
    Kind& kind = kinds[level.kind];
    const auto [width, height, depth] = kind.orientations[level.orientation];
    const OccupancyGrid::Cell at = level.at;
    Box& block = *kind.free.back();
    kind.free.pop_back();
    block.x = at.x * unit;
    block.y = at.y * unit;
    block.z = at.z * unit;
    block.width = width * unit;
    block.height = height * unit;
    block.depth = depth * unit;
    grid.flip(at, width, height, depth);
    // Out of the remaining blocks in constant time: the last one takes its place.
    const std::uint32_t slot = remainingSlot[block.id];
    Box* const last = remaining.back();
    remaining[slot] = last;
    remainingSlot[last->id] = slot;
    remaining.pop_back();
    placed.push_back(&block);
    if (!cornerOwner.empty()) {
        placements.push_back({{at.x, at.y, at.z}, {width, height, depth}});
        cornerOwner[(std::size_t{at.z} * grid.height() + at.y) * grid.width() + at.x]
            = static_cast<std::uint16_t>(placements.size());
    }
}

void LowestCornerSearch::unplace(const Level& level)
{
    Kind& kind = kinds[level.kind];
    const auto [width, height, depth] = kind.orientations[level.orientation];
    const OccupancyGrid::Cell at = level.at;
    Box& block = *placed.back();
    if (!cornerOwner.empty()) {
        cornerOwner[(std::size_t{at.z} * grid.height() + at.y) * grid.width() + at.x] = 0;
        placements.pop_back();
    }
    placed.pop_back();
    // The block that took its place goes back to the end.
    const std::uint32_t slot = remainingSlot[block.id];
    if (slot < remaining.size()) {
        Box* const moved = remaining[slot];
        remainingSlot[moved->id] = static_cast<std::uint32_t>(remaining.size());
        remaining.push_back(moved);
        remaining[slot] = &block;
    } else {
        remaining.push_back(&block);
    }
    grid.flip(at, width, height, depth);
    kind.free.push_back(&block);
}

// The symmetries of the container that take each block onto a block of the
// same extents: the identity's group, and each other group whose action does.
std::uint64_t LowestCornerSearch::symmetriesFixingArrangement() const
{
    const Extents container{grid.width(), grid.height(), grid.depth()};
    std::uint64_t fixes = cellActions.front().symmetries;
    for (auto action = cellActions.begin() + 1; action != cellActions.end(); ++action) {
        const bool fixed = std::all_of(placements.begin(), placements.end(), [&](const PlacedExtents& placement) {
            const PlacedExtents image = transformed(action->symmetry, container, placement);
            const std::size_t cell = (std::size_t{image.corner[2]} * container[1] + image.corner[1]) * container[0]
                + image.corner[0];
            const std::uint16_t owner = cornerOwner[cell];
            if (owner == 0) {
                return false;
            }
            const Extents& size = placements[owner - 1u].size;
            return size[0] == image.size[0] && size[1] == image.size[1] && size[2] == image.size[2];
        });
        fixes += fixed ? action->symmetries : 0;
    }
    return fixes;
}
