#include "CommandLine.h"

#include "BuiltInPuzzle.h"
#include "KeyBindings.h"
#include "PuzzleFile.h"
#include "Version.h"

#include <string>
#include <string_view>

namespace {

constexpr int usageError = 2;

constexpr std::string_view usage =
    "Usage: tessoly [--help] [--version] [PUZZLE]\n"
    "\n"
    "Opens a window in which a backtracking search packs the blocks of the\n"
    "puzzle file PUZZLE (the nine built-in blocks without one) into their\n"
    "container, drawn live as it goes. The container's and the blocks' volumes,\n"
    "the arrangement and the end of the search are written to standard error.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Keys (also under Help, Keys):\n";

void write(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

CommandLineAnswer answerCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    bool help = false;
    bool version = false;
    const char* puzzleFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (!argument.starts_with('-') && puzzleFile == nullptr) {
            puzzleFile = argv[i];
        } else {
            const std::string_view what = argument.starts_with('-') ? "unknown option" : "unexpected argument";
            write(err, "tessoly: " + std::string(what) + " '" + std::string(argument) + "' (see tessoly --help)\n");
            return {usageError, {}};
        }
    }
    if (help) {
        write(out, usage);
        write(out, keyChartText());
        write(out, std::string("\n") + mouseControls + "\n");
        return {0, {}};
    }
    if (version) {
        write(out, std::string("tessoly ") + programVersion + "\n");
        return {0, {}};
    }
    if (puzzleFile == nullptr) {
        return {std::nullopt, builtInPuzzle()};
    }
    PuzzleReading reading = readPuzzleFile(puzzleFile);
    if (!reading.puzzle) {
        write(err, reading.refusal + "\n");
        return {usageError, {}};
    }
    return {std::nullopt, std::move(*reading.puzzle)};
}
