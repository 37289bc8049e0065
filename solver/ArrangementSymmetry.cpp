#include "ArrangementSymmetry.h"

#include <algorithm>
#include <map>

namespace {

// An orientation as a symmetry sees it: a block by its extents, a piece by its cells.
struct OrientationShape {
    Extents size;
    const std::vector<CellPosition>* cells; // null for a block
};

// The image of an orientation under `symmetry`: its cells, relative to the
// image's minimum corner, and the shift from the image of its anchor to the
// image's own anchor.
std::pair<std::vector<CellPosition>, std::array<std::int32_t, 3>> imageOf(
    const Symmetry& symmetry, const OrientationShape& shape)
{
    std::vector<CellPosition> cells;
    const CellPosition anchor = shape.cells != nullptr ? shape.cells->front() : CellPosition{};
    if (shape.cells != nullptr) {
        for (const CellPosition& cell : *shape.cells) {
            cells.push_back(transformedCell(symmetry, shape.size, cell));
        }
        cells = normalized(std::move(cells));
    }
    const CellPosition imageAnchor = cells.empty() ? CellPosition{} : cells.front();
    std::array<std::int32_t, 3> shift{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::uint8_t source = symmetry.from[axis];
        // Along a mirrored axis the image of the anchor lies at the far side of its extent.
        const auto far = static_cast<std::int32_t>(shape.size[source] - 1);
        shift[axis] = symmetry.mirrored[axis]
            ? static_cast<std::int32_t>(imageAnchor[axis] + anchor[source]) - far
            : static_cast<std::int32_t>(imageAnchor[axis]) - static_cast<std::int32_t>(anchor[source]);
    }
    return {std::move(cells), shift};
}

} // namespace

ArrangementSymmetry::ArrangementSymmetry(
    const Extents& grid, const std::vector<Symmetry>& symmetries, const std::vector<BlockShelf::Kind>& kinds)
    : grid(grid)
    , cellActions(cellActionsOf(grid, symmetries))
    , anchorOwner(volumeOf(grid), 0)
{
    // Number every orientation of every kind, and find each again by its shape.
    std::vector<OrientationShape> shapes;
    std::map<std::pair<std::size_t, Extents>, std::uint32_t> blockOrientation; // by kind and extents
    std::map<std::vector<CellPosition>, std::uint32_t> pieceOrientation;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        firstOrientation.push_back(static_cast<std::uint32_t>(shapes.size()));
        for (std::size_t i = 0; i < kinds[kind].orientations.size(); ++i) {
            const auto number = static_cast<std::uint32_t>(shapes.size());
            if (kinds[kind].shapes.empty()) {
                blockOrientation[{kind, kinds[kind].orientations[i]}] = number;
                shapes.push_back({kinds[kind].orientations[i], nullptr});
            } else {
                pieceOrientation[kinds[kind].shapes[i].cells] = number;
                shapes.push_back({kinds[kind].orientations[i], &kinds[kind].shapes[i].cells});
            }
        }
    }
    std::vector<std::size_t> kindOf;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        kindOf.insert(kindOf.end(), kinds[kind].orientations.size(), kind);
    }
    for (std::size_t number = 0; number < shapes.size(); ++number) {
        for (const CellAction& action : cellActions) {
            const auto [cells, shift] = imageOf(action.symmetry, shapes[number]);
            std::uint32_t image = none;
            if (shapes[number].cells == nullptr) {
                Extents size{};
                for (std::size_t axis = 0; axis < 3; ++axis) {
                    size[axis] = shapes[number].size[action.symmetry.from[axis]];
                }
                image = blockOrientation.at({kindOf[number], size});
            } else if (const auto found = pieceOrientation.find(cells); found != pieceOrientation.end()) {
                image = found->second;
            }
            images.push_back({image, shift});
        }
    }
}

// The identity's group, and each other group whose action takes every
// placement onto one of the same orientation.
std::uint64_t ArrangementSymmetry::fixes() const
{
    std::uint64_t fixes = cellActions.front().symmetries;
    const std::size_t actionCount = cellActions.size();
    for (std::size_t action = 1; action < actionCount; ++action) {
        const Symmetry& symmetry = cellActions[action].symmetry;
        const bool fixed = std::all_of(placements.begin(), placements.end(), [&](const Placement& placement) {
            const Image& image = images[placement.orientation * actionCount + action];
            if (image.orientation == none) {
                return false;
            }
            Extents anchor = transformedCell(symmetry, grid, placement.anchor);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                anchor[axis] = static_cast<std::uint32_t>(static_cast<std::int32_t>(anchor[axis]) + image.shift[axis]);
            }
            const std::uint16_t owner = anchorOwner[cellOf(anchor)];
            return owner != 0 && placements[owner - 1u].orientation == image.orientation;
        });
        fixes += fixed ? cellActions[action].symmetries : 0;
    }
    return fixes;
}
