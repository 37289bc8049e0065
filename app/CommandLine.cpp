#include "CommandLine.h"

#include "BuiltInPuzzle.h"
#include "PuzzleFile.h"

#include <iostream>
#include <string_view>

std::optional<Puzzle> startingPuzzle(int argc, char** argv)
{
    if (argc < 2) {
        return builtInPuzzle();
    }
    const char* unexpected = std::string_view(argv[1]).starts_with('-') ? argv[1] : argc > 2 ? argv[2] : nullptr;
    if (unexpected != nullptr) {
        std::cerr << "tessoly: unexpected argument '" << unexpected << "'; the only argument is a puzzle file\n";
        return std::nullopt;
    }
    PuzzleReading reading = readPuzzleFile(argv[1]);
    if (!reading.puzzle) {
        std::cerr << reading.refusal << '\n';
    }
    return std::move(reading.puzzle);
}
