#pragma once

#include "BlockShelf.h"
#include "SearchSteps.h"
#include "WordGrid.h"
#include "WordGridSymmetry.h"

#include <cstdint>
#include <vector>

// The lowest-empty-corner walk on a grid of one 64-bit word, for a count
// that nobody watches: the same tree, the same fit tests and the same counts,
// but walked on a stack of a few words a level, with nothing reported until
// the end: no block record, no list of blocks, no call per placement. The
// symmetries of each arrangement come from `WordGridSymmetry`.
class WordGridCount {
public:
    // Where the walk stands when the count starts.
    struct Start {
        std::uint64_t taken; // covered, left empty, a hole, or past the grid
        std::vector<std::uint64_t> placed; // the cells of each block or piece that stands
        std::vector<std::uint32_t> copies; // of each kind, still to place
        std::uint64_t emptyCellsLeft;
    };

    WordGridCount(const WordGrid& grid, const std::vector<BlockShelf::Kind>& kinds, WordGridSymmetry symmetry);

    // Everything below `start`: the fit tests, the placements and the
    // arrangements with their symmetries. Ends early, with what it has, once
    // `steps` says the search has been stopped.
    SearchCounts countBelow(const Start& start, const SearchSteps& steps);

private:
    // A kind, turned one way, with its anchor at a cell: the cells it covers.
    struct Choice {
        std::uint64_t mask;
        std::uint32_t kind;
    };
    struct Level {
        std::uint64_t taken;
        std::uint64_t covered;
        WordGridSymmetry::Joins joins;
        // The choices at the level's cell, the next to try, and the end of
        // them; past the end, the cell left empty.
        const Choice* next;
        const Choice* end;
        // How the level above reached this one: a kind, `kindCount` for a
        // cell left empty, `fromAbove` for the start.
        std::uint32_t reachedBy;
        bool triedEmpty;
    };

    WordGridSymmetry symmetry;
    std::uint32_t kindCount;
    std::vector<std::uint32_t> orientationCount;
    // Cell by cell, every kind's orientations that stay inside, in the
    // order of the kinds: the order the corner search tries them in.
    std::vector<Choice> choices;
    std::vector<std::uint32_t> choicesFirst; // of each cell, and one past the last
    // Reused from count to count: no allocation while walking.
    std::vector<Level> levels;
    std::vector<std::uint32_t> copies;
};
