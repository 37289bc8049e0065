#pragma once

#include "BlockShelf.h"
#include "Extents.h"
#include "PushedPositions.h"

#include <algorithm>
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
// may not exceed the space still to be left empty.
//
// The same runs bound how many blocks each line can still cross. A box of
// extents a, b and c is crossed by ab + bc + ca lines of the three axes
// whichever way it turns, so every arrangement has the same number of
// crossings of lines and blocks; the blocks that cross a line now, and the
// most that fit side by side in its free runs, may not fall short of it. In
// Hoffman's cube no line holds four 4 x 5 x 6 bricks, and 27 of them need
// 1,998 of the 675 lines' 2,025 crossings: a cell left empty that costs a
// line its third brick spends one of the 27 to spare.
//
// Kept up to date as cells are taken and freed, one word a line: only for
// boxes, in containers at most 64 cells long each way, and only where some
// run cannot be filled exactly.
class FreeRunWaste {
public:
    static constexpr std::uint32_t longestLine = 64;

    // Inactive (every state allowed) where it could never cut anything.
    FreeRunWaste(const Extents& cells, std::span<const BlockShelf::Kind> kinds,
        const PushedPositions& corners = PushedPositions());

    bool active() const { return !lines[0].empty(); }
    // The most memory it takes for a container of these cells, in bytes.
    static std::uint64_t bytesNeeded(const Extents& cells);

    // Takes, or frees again, the cells of a block at `low` with extents
    // `size`; nothing where inactive.
    void flipBlock(const Extents& low, const Extents& size) { flip(low, size, true); }
    // The same for cells that no block takes: holes, and cells left empty.
    void flipCells(const Extents& low, const Extents& size) { flip(low, size, false); }

    // Can the space still to be left empty pay for the cells lost along
    // every axis, and can the lines still cross every block?
    bool affords(std::uint64_t emptyCellsLeft) const
    {
        return mostCellsLost() <= emptyCellsLeft && crossingsPossible() >= crossingsNeeded();
    }
    // The most cells the runs of one axis lose.
    std::uint64_t mostCellsLost() const { return std::max({total[0], total[1], total[2]}); }
    // The crossings of lines and blocks in every arrangement.
    std::uint64_t crossingsNeeded() const { return needed; }
    // Those the blocks placed make and the free runs still hold at most.
    std::uint64_t crossingsPossible() const { return possible; }

private:
    using Line = std::uint64_t;
    // Of a run of free cells along an axis: the cells no blocks cover, and
    // the most blocks it holds side by side.
    struct RunRoom {
        std::uint8_t lost = 0;
        std::uint8_t blocks = 0;
    };
    struct LineState {
        std::uint8_t lost = 0;
        std::uint8_t room = 0; // blocks its free runs hold
        std::uint8_t crossed = 0; // by blocks placed
    };

    void flip(const Extents& low, const Extents& size, bool block)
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
                    LineState& state = states[axis][line];
                    total[axis] -= state.lost;
                    possible -= std::uint64_t{state.room} + state.crossed;
                    state = roomOf(axis, taken, state.crossed);
                    if (block) {
                        state.crossed = static_cast<std::uint8_t>(state.crossed + ((taken & bits) != 0 ? 1 : -1));
                    }
                    total[axis] += state.lost;
                    possible += std::uint64_t{state.room} + state.crossed;
                }
            }
        }
    }

    // What the free runs of a line lose and hold.
    LineState roomOf(std::uint32_t axis, Line taken, std::uint8_t crossed) const
    {
        Line free = ~taken & fullLine[axis];
        LineState state{0, 0, crossed};
        while (free != 0) {
            const int start = std::countr_zero(free);
            const int length = std::countr_one(free >> start);
            const RunRoom& run
                = runs[axis][static_cast<std::size_t>(start) * (longestLine + 1) + static_cast<std::size_t>(length)];
            state.lost = static_cast<std::uint8_t>(state.lost + run.lost);
            state.room = static_cast<std::uint8_t>(state.room + run.blocks);
            free &= length == 64 ? Line{0} : ~(((Line{1} << length) - 1) << start);
        }
        return state;
    }

    Extents cells;
    std::array<Line, 3> fullLine{};
    // For each axis, by run start and length.
    std::array<std::vector<RunRoom>, 3> runs;
    // For each axis, its lines by (the lower other coordinate, the higher):
    // taken cells, and what that leaves.
    std::array<std::vector<Line>, 3> lines;
    std::array<std::vector<LineState>, 3> states;
    std::array<std::uint64_t, 3> total{};
    std::uint64_t needed = 0;
    std::uint64_t possible = 0;
};
