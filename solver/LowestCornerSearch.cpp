#include "LowestCornerSearch.h"

#include "PackingSolver.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

Extents extentsOf(const BlockSize& size)
{
    return {size.width, size.height, size.depth};
}

std::uint64_t volumeOf(const Extents& extents)
{
    return std::uint64_t{extents[0]} * extents[1] * extents[2];
}

// Without space over, every block stands at sums of extents along each axis,
// so the extents' greatest common divisor can be the grid's unit; with space
// over, a block may stand at any whole position.
std::uint32_t gridUnit(const Puzzle& puzzle)
{
    std::uint64_t blocksVolume = 0;
    std::uint32_t divisor = 0;
    for (const BlockSize& block : puzzle.blocks) {
        blocksVolume += volumeOf(extentsOf(block));
        for (std::uint32_t extent : extentsOf(block)) {
            divisor = std::gcd(divisor, extent);
        }
    }
    if (blocksVolume != volumeOf(extentsOf(puzzle.container))) {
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

} // namespace

std::optional<std::string> LowestCornerSearch::refusal(const Puzzle& puzzle)
{
    const std::uint64_t cells = volumeOf(inUnits(extentsOf(puzzle.container), gridUnit(puzzle)));
    if (cells <= maxCells) {
        return std::nullopt;
    }
    return "the lowest-empty-corner search takes a container of at most " + std::to_string(maxCells)
        + " cells, and this one has " + std::to_string(cells);
}

LowestCornerSearch::LowestCornerSearch(PackingSolver& solver, const Puzzle& puzzle)
    : solver(solver)
    , unit(gridUnit(puzzle))
    , grid(puzzle.container.width / unit, puzzle.container.height / unit, puzzle.container.depth / unit)
{
    // Kinds in the order of their lowest id; within a kind, the lowest id is placed first.
    std::map<Extents, std::size_t> kindOfSize;
    std::uint64_t blockCells = 0;
    remainingSlot.resize(solver.remaining.size() + 1);
    for (std::uint32_t slot = 0; slot < solver.remaining.size(); ++slot) {
        Box* block = solver.remaining[slot];
        remainingSlot[block->id] = slot;
        Extents size = inUnits({block->width, block->height, block->depth}, unit);
        blockCells += volumeOf(size);
        std::sort(size.begin(), size.end());
        const auto [entry, isNew] = kindOfSize.try_emplace(size, kinds.size());
        if (isNew) {
            Kind& kind = kinds.emplace_back();
            do {
                kind.orientations.push_back({size});
            } while (std::next_permutation(size.begin(), size.end()));
        }
        kinds[entry->second].free.insert(kinds[entry->second].free.begin(), block);
    }
    const std::uint64_t cells = volumeOf({grid.width(), grid.height(), grid.depth()});
    emptyCellsLeft = cells > blockCells ? cells - blockCells : 0;
    if (solver.goal() == SearchGoal::EveryArrangement) {
        cellActions = cellActionsOf({grid.width(), grid.height(), grid.depth()});
        placements.reserve(solver.remaining.size());
        cornerOwner.assign(cells, 0);
    }
}

std::span<Box* const> LowestCornerSearch::roots() const
{
    return solver.placed;
}

bool LowestCornerSearch::solve()
{
    if (!solver.searching()) {
        return false;
    }
    if (solver.remaining.empty()) {
        if (solver.goal() == SearchGoal::EveryArrangement) {
            solver.countArrangement(symmetriesFixingArrangement());
            return false;
        }
        return solver.announceSuccess();
    }
    return fillLowestEmpty();
}

bool LowestCornerSearch::fillLowestEmpty()
{
    const OccupancyGrid::Cell at = grid.lowestFreeFrom(lowestEmpty);
    if (at.z == grid.depth()) {
        return false; // the blocks left have no room
    }
    for (Kind& kind : kinds) {
        if (kind.free.empty()) {
            continue;
        }
        for (const Orientation& orientation : kind.orientations) {
            const auto [width, height, depth] = orientation.cells;
            if (at.x + width > grid.width() || at.y + height > grid.height() || at.z + depth > grid.depth()
                || !grid.isFree(at, width, height, depth)) {
                solver.countRejected();
            } else if (place(kind, orientation, at)) {
                return true;
            }
        }
    }
    return emptyCellsLeft > 0 && leaveEmpty(at);
}

// Places the lowest free block of `kind`, turned so, at `at`, where it fits.
bool LowestCornerSearch::place(Kind& kind, const Orientation& orientation, OccupancyGrid::Cell at)
{
    const auto [width, height, depth] = orientation.cells;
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
    std::vector<Box*>& remaining = solver.remaining;
    const std::uint32_t slot = remainingSlot[block.id];
    Box* const last = remaining.back();
    remaining[slot] = last;
    remainingSlot[last->id] = slot;
    remaining.pop_back();
    solver.placed.push_back(&block);
    const std::size_t cornerCell = (std::size_t{at.z} * grid.height() + at.y) * grid.width() + at.x;
    if (!cornerOwner.empty()) {
        placements.push_back({{at.x, at.y, at.z}, orientation.cells});
        cornerOwner[cornerCell] = static_cast<std::uint16_t>(placements.size());
    }
    const OccupancyGrid::Cell before = lowestEmpty;
    lowestEmpty = at;

    if (solver.placementAccepted()) {
        return true;
    }

    lowestEmpty = before;
    if (!cornerOwner.empty()) {
        cornerOwner[cornerCell] = 0;
        placements.pop_back();
    }
    solver.placed.pop_back();
    remainingSlot[last->id] = static_cast<std::uint32_t>(remaining.size());
    remaining.push_back(last);
    remaining[slot] = &block;
    remainingSlot[block.id] = slot;
    grid.flip(at, width, height, depth);
    kind.free.push_back(&block);
    return false;
}

bool LowestCornerSearch::leaveEmpty(OccupancyGrid::Cell at)
{
    grid.flip(at, 1, 1, 1);
    --emptyCellsLeft;
    const OccupancyGrid::Cell before = lowestEmpty;
    lowestEmpty = at;
    if (solve()) {
        return true;
    }
    lowestEmpty = before;
    ++emptyCellsLeft;
    grid.flip(at, 1, 1, 1);
    return false;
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
