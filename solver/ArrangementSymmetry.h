#pragma once

#include "ContainerSymmetry.h"
#include "Extents.h"

#include <cstdint>
#include <vector>

// Counts the symmetries of the container that map an arrangement of boxes
// onto itself: Burnside's lemma turns their sum over the arrangements into
// the number of classes. The boxes come and go as a search places and takes
// them back, the last placed first; positions and extents are in cells.
class ArrangementSymmetry {
public:
    explicit ArrangementSymmetry(const Extents& grid);

    void add(const Extents& corner, const Extents& size)
    {
        placements.push_back({corner, size});
        cornerOwner[cellOf(corner)] = static_cast<std::uint16_t>(placements.size());
    }

    void removeLast()
    {
        cornerOwner[cellOf(placements.back().corner)] = 0;
        placements.pop_back();
    }

    // The symmetries that take each box onto a box of the same extents.
    std::uint64_t fixes() const;

private:
    std::size_t cellOf(const Extents& corner) const
    {
        return (std::size_t{corner[2]} * grid[1] + corner[1]) * grid[0] + corner[0];
    }

    Extents grid;
    std::vector<CellAction> cellActions;
    std::vector<PlacedExtents> placements;
    // Which box has its minimum corner in each cell: its place in
    // `placements` plus one, 0 for none. A puzzle has at most 4096 blocks.
    std::vector<std::uint16_t> cornerOwner;
};
