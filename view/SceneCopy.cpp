#include "SceneCopy.h"

#include "PackingSolver.h"

void SceneCopy::copyFrom(const PackingSolver& state)
{
    container = state.containerBox();
    holes = state.holes();
    placed.clear();
    for (const Box* block : state.placedBlocks()) {
        placed.push_back(*block);
        // The copies stand alone: the tree's links point into the solver.
        placed.back().children = {};
    }
}
