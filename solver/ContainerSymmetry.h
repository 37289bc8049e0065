#pragma once

#include "Extents.h"

#include <array>
#include <cstdint>
#include <vector>

// A turn or reflection of space that maps a box of the given extents onto
// itself: axis `i` of the image comes from axis `from[i]` of the original,
// mirrored where `mirrored[i]`.
struct Symmetry {
    std::array<std::uint8_t, 3> from;
    std::array<bool, 3> mirrored;
};

// Every symmetry of a box of these extents, the identity first: 8 when the
// three differ, 16 when two are equal, 48 for a cube.
std::vector<Symmetry> symmetriesOf(const Extents& container);

// The symmetries grouped by what they do to the unit cells of a grid of
// these extents: mirroring an axis one cell long, or swapping two such axes,
// moves no cell. The identity's group comes first.
struct CellAction {
    Symmetry symmetry;
    std::uint32_t symmetries;
};
std::vector<CellAction> cellActionsOf(const Extents& grid);

// Where a box (minimum corner and extents) inside `container` goes under `symmetry`.
struct PlacedExtents {
    Extents corner;
    Extents size;
};
inline PlacedExtents transformed(const Symmetry& symmetry, const Extents& container, const PlacedExtents& box)
{
    PlacedExtents image{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::uint8_t source = symmetry.from[axis];
        image.size[axis] = box.size[source];
        image.corner[axis] = symmetry.mirrored[axis] ? container[source] - box.corner[source] - box.size[source]
                                                     : box.corner[source];
    }
    return image;
}
