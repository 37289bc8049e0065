#pragma once

#include "ContainerSymmetry.h"
#include "Extents.h"

#include <array>
#include <cstdint>
#include <vector>

// Counts the symmetries that map an arrangement on a grid of one 64-bit word
// onto itself, as `ArrangementSymmetry` does, but from the whole arrangement
// at once: an arrangement is its partition into blocks and pieces, told by
// which cells share a block with their neighbour along each axis (the
// "joins") and, where cells may stay empty, which are covered. A symmetry
// maps each of those bit sets to another by tables, a byte of cells at a
// time, and fixes the arrangement when every set maps onto its counterpart.
class WordGridSymmetry {
public:
    using Joins = std::array<std::uint64_t, 3>;

    // `symmetries` are those that take every arrangement to another, the
    // identity first; `coverMatters` where cells may be left empty.
    WordGridSymmetry(const Extents& grid, const std::vector<Symmetry>& symmetries, bool coverMatters);

    // The cells of `mask` whose next neighbour along each axis is in it too.
    Joins joinsOf(std::uint64_t mask) const
    {
        Joins joins{};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (joinable[axis] != 0) {
                joins[axis] = mask & (mask >> stride[axis]) & joinable[axis];
            }
        }
        return joins;
    }

    // The symmetries that take the arrangement of these joins, covering
    // `covered`, onto itself.
    std::uint64_t fixes(const Joins& joins, std::uint64_t covered) const;

private:
    // Does one symmetry take a set of cells onto `onto`? Byte by byte: the
    // cells of one byte land on cells of their own, so most sets are told
    // apart by their first byte.
    bool movesOnto(std::size_t table, std::uint64_t cells, std::uint64_t onto) const
    {
        const std::uint64_t* bytes = tables.data() + table * byteCount * 256;
        for (std::size_t byte = 0; byte < byteCount; ++byte, cells >>= 8, bytes += 256) {
            // Entry 255: where the byte's cells land.
            if (bytes[cells & 0xff] != (onto & bytes[255])) {
                return false;
            }
        }
        return true;
    }

    // For each cell action after the identity: its symmetries, and for each
    // axis, which axis its joins land on.
    struct Action {
        std::uint64_t symmetries;
        std::array<std::uint8_t, 3> landsOn;
    };
    std::uint64_t identitySymmetries = 1;
    std::vector<Action> actions;
    bool coverMatters;
    std::size_t byteCount;
    std::array<std::uint32_t, 3> stride{};
    // Cells with a next neighbour along each axis; none along an axis one cell long.
    std::array<std::uint64_t, 3> joinable{};
    // For each action, four tables: the joins along each axis, and the
    // cells. Each maps only the cells a set may hold: a join only where the
    // next neighbour is in the grid.
    std::vector<std::uint64_t> tables;
};
