#pragma once

#include "BlockShelf.h"
#include "ContainerSymmetry.h"
#include "Extents.h"

#include <cstdint>
#include <vector>

// Counts the symmetries of the puzzle that map an arrangement onto itself:
// Burnside's lemma turns their sum over the arrangements into the number of
// classes. A placement is its anchor, the first of its cells by z, then y,
// then x (a box's minimum corner), and its orientation; the placements come
// and go as a search places and takes them back, the last placed first.
// Positions are in cells.
class ArrangementSymmetry {
public:
    // `symmetries` are those that take every arrangement to another, the identity first.
    ArrangementSymmetry(const Extents& grid, const std::vector<Symmetry>& symmetries,
        const std::vector<BlockShelf::Kind>& kinds);

    void add(const Extents& anchor, std::size_t kind, std::size_t orientation)
    {
        placements.push_back({anchor, firstOrientation[kind] + static_cast<std::uint32_t>(orientation)});
        anchorOwner[cellOf(anchor)] = static_cast<std::uint16_t>(placements.size());
    }

    void removeLast()
    {
        anchorOwner[cellOf(placements.back().anchor)] = 0;
        placements.pop_back();
    }

    // The symmetries that take each placement onto one that stands.
    std::uint64_t fixes() const;

private:
    static constexpr std::uint32_t none = ~std::uint32_t{0};
    struct Placement {
        Extents anchor;
        std::uint32_t orientation; // numbered through all kinds
    };
    // What a symmetry makes of an orientation: another (or none of the
    // puzzle's), whose anchor lies `shift` from the image of the original's.
    struct Image {
        std::uint32_t orientation;
        std::array<std::int32_t, 3> shift;
    };

    std::size_t cellOf(const Extents& cell) const
    {
        return (std::size_t{cell[2]} * grid[1] + cell[1]) * grid[0] + cell[0];
    }

    Extents grid;
    std::vector<CellAction> cellActions;
    std::vector<std::uint32_t> firstOrientation; // of each kind
    // For each orientation, its image under each cell action in turn.
    std::vector<Image> images;
    std::vector<Placement> placements;
    // Which placement has its anchor in each cell: its place in
    // `placements` plus one, 0 for none. A puzzle has at most 4096 pieces.
    std::vector<std::uint16_t> anchorOwner;
};
