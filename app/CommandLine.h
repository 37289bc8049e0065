#pragma once

#include "Puzzle.h"

#include <optional>

// The puzzle the window starts with: the built-in one, or the one in the file
// that the only argument names. Anything else, or a refused file: one line on
// standard error and nullopt, and the program ends with status 2.
std::optional<Puzzle> startingPuzzle(int argc, char** argv);
