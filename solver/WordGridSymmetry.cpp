#include "WordGridSymmetry.h"

#include <bit>

namespace {

std::uint32_t indexIn(const Extents& grid, const Extents& cell)
{
    return (cell[2] * grid[1] + cell[1]) * grid[0] + cell[0];
}

} // namespace

WordGridSymmetry::WordGridSymmetry(const Extents& grid, const std::vector<Symmetry>& symmetries, bool coverMatters)
    : coverMatters(coverMatters)
    , byteCount((volumeOf(grid) + 7) / 8)
{
    const auto cells = static_cast<std::uint32_t>(volumeOf(grid));
    stride = {1, grid[0], grid[0] * grid[1]};
    for (std::uint32_t index = 0; index < cells; ++index) {
        const Extents cell{index % grid[0], index / grid[0] % grid[1], index / grid[0] / grid[1]};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            joinable[axis] |= cell[axis] + 1 < grid[axis] ? std::uint64_t{1} << index : 0;
        }
    }
    const std::vector<CellAction> cellActions = cellActionsOf(grid, symmetries);
    identitySymmetries = cellActions.front().symmetries;
    for (std::size_t number = 1; number < cellActions.size(); ++number) {
        const Symmetry& symmetry = cellActions[number].symmetry;
        Action action{cellActions[number].symmetries, {}};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            action.landsOn[symmetry.from[axis]] = static_cast<std::uint8_t>(axis);
        }
        actions.push_back(action);
        // Where each cell's bit goes: for a join, to the lower of the two
        // cells it joins, once both are moved.
        std::array<std::vector<std::uint32_t>, 4> destination;
        for (std::uint32_t index = 0; index < cells; ++index) {
            const Extents cell{index % grid[0], index / grid[0] % grid[1], index / grid[0] / grid[1]};
            const Extents image = transformedCell(symmetry, grid, cell);
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const std::uint8_t lands = action.landsOn[axis];
                Extents lower = image;
                if (symmetry.mirrored[lands] && cell[axis] + 1 < grid[axis]) {
                    --lower[lands];
                }
                destination[axis].push_back(indexIn(grid, lower));
            }
            destination[3].push_back(indexIn(grid, image));
        }
        const std::array<std::uint64_t, 4> holds{joinable[0], joinable[1], joinable[2], ~std::uint64_t{0}};
        for (std::size_t set = 0; set < 4; ++set) {
            const std::vector<std::uint32_t>& to = destination[set];
            for (std::size_t byte = 0; byte < byteCount; ++byte) {
                for (std::uint32_t value = 0; value < 256; ++value) {
                    std::uint64_t image = 0;
                    for (std::uint32_t bit = 0; bit < 8; ++bit) {
                        const std::size_t index = byte * 8 + bit;
                        if ((value >> bit & 1) != 0 && index < cells && (holds[set] >> index & 1) != 0) {
                            image |= std::uint64_t{1} << to[index];
                        }
                    }
                    tables.push_back(image);
                }
            }
        }
    }
}

std::uint64_t WordGridSymmetry::fixes(const Joins& joins, std::uint64_t covered) const
{
    std::uint64_t fixes = identitySymmetries;
    // A symmetry that turns one axis into another maps its joins onto as
    // many: most arrangements have unequal numbers, told without a table.
    const std::array<int, 3> joinCount{std::popcount(joins[0]), std::popcount(joins[1]), std::popcount(joins[2])};
    for (std::size_t number = 0; number < actions.size(); ++number) {
        const Action& action = actions[number];
        bool fixed = joinCount[0] == joinCount[action.landsOn[0]] && joinCount[1] == joinCount[action.landsOn[1]]
            && joinCount[2] == joinCount[action.landsOn[2]];
        for (std::size_t axis = 0; axis < 3 && fixed; ++axis) {
            fixed = joinable[axis] == 0 || movesOnto(number * 4 + axis, joins[axis], joins[action.landsOn[axis]]);
        }
        if (fixed && coverMatters) {
            fixed = movesOnto(number * 4 + 3, covered, covered);
        }
        fixes += fixed ? action.symmetries : 0;
    }
    return fixes;
}
