#include "ArrangementSymmetry.h"

#include <algorithm>

ArrangementSymmetry::ArrangementSymmetry(const Extents& grid)
    : grid(grid)
    , cellActions(cellActionsOf(grid))
    , cornerOwner(volumeOf(grid), 0)
{
}

// The identity's group, and each other group whose action takes every box
// onto one of the same extents.
std::uint64_t ArrangementSymmetry::fixes() const
{
    std::uint64_t fixes = cellActions.front().symmetries;
    for (auto action = cellActions.begin() + 1; action != cellActions.end(); ++action) {
        const bool fixed = std::all_of(placements.begin(), placements.end(), [&](const PlacedExtents& placement) {
            const PlacedExtents image = transformed(action->symmetry, grid, placement);
            const std::uint16_t owner = cornerOwner[cellOf(image.corner)];
            return owner != 0 && placements[owner - 1u].size == image.size;
        });
        fixes += fixed ? action->symmetries : 0;
    }
    return fixes;
}
