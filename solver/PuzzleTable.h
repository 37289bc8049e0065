#pragma once

// The check of a parsed puzzle file: from the TOML table to a puzzle, or to
// the message that refuses the file. Only the puzzle file reader includes this.

#include "PuzzleFile.h"

#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

PuzzleReading puzzleFromTable(const toml::table& root, const std::string& fileName);
