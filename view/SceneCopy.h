#pragma once

#include "Arrangement.h"
#include "Box.h"
#include "PieceOrientations.h"
#include "Puzzle.h"

#include <deque>
#include <vector>

class PackingSolver;

// The container and the placed blocks of one moment, copied under the
// solver's lock, in the order they were placed: what the restyled picture,
// the last move and the slice's steps are worked out from.
struct SceneCopy {
    // Call under the lock, i.e. inside `inspect`. The copy keeps its room
    // from frame to frame, so that the lock is not held for an allocation.
    void copyFrom(const PackingSolver& state);
    // The scene of a complete arrangement of `puzzle`, kept from a count or
    // read from a file: every block and piece where it has them, in the
    // order of their ids, coloured as the search colours them.
    void copyFrom(const Arrangement& arrangement, const Puzzle& puzzle);

    Box container{0, 0, 0, 0};
    // In the order they were placed: the last is the newest. A piece's
    // record points into the solver's tables, or into `shapes` for an
    // arrangement's scene: draw it while either lives.
    std::vector<Box> placed;
    std::vector<CellPosition> holes;
    // The pieces' shapes of an arrangement's scene; a deque, so that the
    // records the pieces point to never move.
    std::deque<PieceOrientation> shapes;
};
