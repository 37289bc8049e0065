#pragma once

#include "Puzzle.h"

#include <string>

// A short name for what a puzzle asks, the same wherever it is read: the
// container and the blocks' sizes in id order, hashed. Two files that differ
// only in their layout, comments, name or colours give the same; any other
// puzzle, almost surely not. A count split over machines is checked with it
// before its parts are put together.
std::string puzzleFingerprint(const Puzzle& puzzle);
