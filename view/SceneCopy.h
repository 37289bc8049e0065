#pragma once

#include "Box.h"
#include "Puzzle.h"

#include <vector>

class PackingSolver;

// The container and the placed blocks of one moment, copied under the
// solver's lock, in the order they were placed: what the restyled picture,
// the last move and the slice's steps are worked out from.
struct SceneCopy {
    // Call under the lock, i.e. inside `inspect`. The copy keeps its room
    // from frame to frame, so that the lock is not held for an allocation.
    void copyFrom(const PackingSolver& state);

    Box container{0, 0, 0, 0};
    // In the order they were placed: the last is the newest. A piece's
    // record points into the solver's tables: draw it while the solver lives.
    std::vector<Box> placed;
    std::vector<CellPosition> holes;
};
