#pragma once

#include "Box.h"

#include <vector>

class PackingSolver;

// The container and the placed blocks of one moment, copied under the solver's
// lock so that a restyled picture is drawn after the lock is given back.
struct SceneCopy {
    // Call under the lock, i.e. inside `inspect`. The copy keeps its room
    // from frame to frame, so that the lock is not held for an allocation.
    void copyFrom(const PackingSolver& state);

    Box container{0, 0, 0, 0};
    // In the order they were placed: the last is the newest.
    std::vector<Box> placed;
};
