#pragma once

#include "ContainerSymmetry.h"
#include "OccupancyGrid.h"
#include "Puzzle.h"
#include "SearchStrategy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PackingSolver;

// Fills the lowest empty point of the container (by z, then y, then x) with
// the minimum corner of a block: each distinct size among the remaining
// blocks once (identical blocks are interchangeable, so the lowest free id of
// a size stands for them all), in each of its distinct orientations once.
// Where the blocks leave space over, leaving the point empty is the last
// choice, as long as the space over allows. Every arrangement has exactly one
// path through this tree: its lowest empty point is either left empty or
// covered by a block whose minimum corner lies there.
class LowestCornerSearch final : public SearchStrategy {
public:
    // The most unit cells the occupancy grid may have (2 MiB of bits).
    static constexpr std::uint64_t maxCells = std::uint64_t{1} << 24;

    // Why this strategy cannot take `puzzle`, or nothing.
    static std::optional<std::string> refusal(const Puzzle& puzzle);

    LowestCornerSearch(PackingSolver& solver, const Puzzle& puzzle);

    bool solve() override;
    std::span<Box* const> roots() const override;

private:
    struct Orientation {
        Extents cells;
    };
    // The remaining blocks of one size.
    struct Kind {
        std::vector<Orientation> orientations;
        std::vector<Box*> free; // the lowest id last
    };

    bool fillLowestEmpty();
    bool place(Kind& kind, const Orientation& orientation, OccupancyGrid::Cell at);
    bool leaveEmpty(OccupancyGrid::Cell at);
    std::uint64_t symmetriesFixingArrangement() const;

    PackingSolver& solver;
    // Positions and extents in cells of `unit` block units each.
    std::uint32_t unit;
    OccupancyGrid grid;
    std::vector<Kind> kinds;
    // Where each block (by id) stands in the solver's list of remaining blocks.
    std::vector<std::uint32_t> remainingSlot;
    std::uint64_t emptyCellsLeft;
    OccupancyGrid::Cell lowestEmpty{0, 0, 0};
    // For counting: what the container's symmetries do to its cells, the
    // placed blocks in cells, and which of them has its minimum corner in
    // each cell (its place in `placements` plus one, 0 for none).
    std::vector<CellAction> cellActions;
    std::vector<PlacedExtents> placements;
    std::vector<std::uint16_t> cornerOwner;
};
