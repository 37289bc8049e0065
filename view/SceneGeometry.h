#pragma once

#include "BuiltInPuzzle.h"

#include <cmath>
#include <cstdint>

// How much a container is scaled so that it fills the view as the built-in
// one does: their diagonals, the longest lines through them, come out equal
// whichever way the scene is turned. Exactly 1 for the built-in container.
inline double sceneFit(std::uint32_t width, std::uint32_t height, std::uint32_t depth)
{
    const auto diagonal = [](double w, double h, double d) { return std::sqrt(w * w + h * h + d * d); };
    return diagonal(puzzleContainer.width, puzzleContainer.height, puzzleContainer.depth)
        / diagonal(width, height, depth);
}

// One block unit is 0.08 scene units (then scaled by `sceneFit`); a length
// may be a fraction of a unit, or negative, as an exploded block's move is.
inline float sceneLength(double blockUnits)
{
    return static_cast<float>(blockUnits * 0.08);
}

inline float toSceneUnits(std::uint32_t blockUnits)
{
    return sceneLength(static_cast<double>(blockUnits));
}
