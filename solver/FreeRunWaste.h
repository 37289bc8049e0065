#pragma once

#include "BlockShelf.h"
#include "Extents.h"
#include "PushedPositions.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

// Cells that must stay empty because no blocks fit them. A block meets a line
// of cells along an axis in one run as long as its extent along that axis, so
// a run of free cells between taken ones (or the walls) can be covered at most
// by blocks side by side within it, each with its corner where a corner may
// stand. What they cannot cover of the run is space lost for good; along any
// one axis the lines share no cell, so the losses of all its lines together
// may not exceed the space still to be left empty. Kept up to date as cells
// are taken and freed, one word a line: only for boxes, in containers at most
// 64 cells long each way, and only where some run cannot be filled exactly.
class FreeRunWaste {
public:
    static constexpr std::uint32_t longestLine = 64;

    // Inactive (every state allowed) where it could never cut anything.
    FreeRunWaste(const Extents& cells, std::span<const BlockShelf::Kind> kinds,
        const PushedPositions& corners = PushedPositions());

    bool active() const { return !lines[0].empty(); }
    // The most memory it takes for a container of these cells, in bytes.
    static std::uint64_t bytesNeeded(const Extents& cells);

    // Takes, or frees again, the cells of the box at `low` with extents
    // `size`; nothing where inactive.
    void flip(const Extents& low, const Extents& size)
    {
        if (!active()) {
            return;
        }
        for (std::uint32_t axis = 0; axis < 3; ++axis) {
            const std::uint32_t across = axis == 0 ? 1 : 0;
            const std::uint32_t along = axis == 2 ? 1 : 2;
            const Line bits = ((size[axis] >= longestLine ? Line{0} : Line{1} << size[axis]) - 1) << low[axis];
            for (std::uint32_t a = low[across]; a < low[across] + size[across]; ++a) {
                for (std::uint32_t b = low[along]; b < low[along] + size[along]; ++b) {
                    const std::size_t line = std::size_t{b} * cells[across] + a;
                    Line& taken = lines[axis][line];
                    taken ^= bits;
                    const std::uint32_t now = wasteOf(axis, taken);
                    total[axis] -= wasted[axis][line];
                    total[axis] += now;
                    wasted[axis][line] = static_cast<std::uint8_t>(now);
                }
            }
        }
    }

    // Can the space still to be left empty pay for the cells lost along every axis?
    bool affords(std::uint64_t emptyCellsLeft) const
    {
        return total[0] <= emptyCellsLeft && total[1] <= emptyCellsLeft && total[2] <= emptyCellsLeft;
    }

private:
    using Line = std::uint64_t;

    // The cells no blocks can cover in the free runs of a line.
    std::uint32_t wasteOf(std::uint32_t axis, Line taken) const
    {
        Line free = ~taken & fullLine[axis];
        std::uint32_t waste = 0;
        while (free != 0) {
            const int start = std::countr_zero(free);
            const int length = std::countr_one(free >> start);
            waste += runWaste[axis][static_cast<std::size_t>(start) * (longestLine + 1) + static_cast<std::size_t>(length)];
            free &= length == 64 ? Line{0} : ~(((Line{1} << length) - 1) << start);
        }
        return waste;
    }

    Extents cells;
    std::array<Line, 3> fullLine{};
    // For each axis, run start and length: the cells of such a run that no blocks cover.
    std::array<std::vector<std::uint8_t>, 3> runWaste;
    // For each axis, its lines by (the lower other coordinate, the higher): taken cells, and their waste.
    std::array<std::vector<Line>, 3> lines;
    std::array<std::vector<std::uint8_t>, 3> wasted;
    std::array<std::uint64_t, 3> total{};
};
