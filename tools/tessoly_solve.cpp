// Runs the packing search without a window and without the display's pause,
// on every core, writing the same console output as the windowed program.

#include "ContainerSymmetry.h"
#include "ParallelSearch.h"
#include "ProgressLine.h"
#include "PuzzleFile.h"
#include "Version.h"

#include <wx/init.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view usage =
    "Usage: tessoly-solve [--threads N] [--strategy face|corner] [--all] [--stats] [--help] [--version] [PUZZLE]\n"
    "\n"
    "Searches for an arrangement of the blocks of the puzzle file PUZZLE (the\n"
    "nine built-in blocks without one) in the container and writes the result\n"
    "to standard error. When standard output is a terminal, a progress line is\n"
    "shown there. Ctrl-C stops the search.\n"
    "\n"
    "  --threads N     search on N threads (1 to 256; default: one per core);\n"
    "                  the arrangement and the counts are the same for every N\n"
    "  --strategy S    face: every later block flush against a face of a placed\n"
    "                  one, in all six orientations (the default);\n"
    "                  corner: the lowest empty point filled by a block's corner,\n"
    "                  each distinct size and orientation once; finds every\n"
    "                  arrangement there is\n"
    "  --all           with --strategy corner: walk the whole tree and write the\n"
    "                  number of arrangements, and of those that differ other\n"
    "                  than by a turn or reflection of the container, to\n"
    "                  standard output\n"
    "  --stats         afterwards, write the rejected and accepted placements\n"
    "                  up to the arrangement to standard output; after a stop,\n"
    "                  the placements tried so far, marked (stopped)\n"
    "  --help          show this text\n"
    "  --version       show the version\n";

constexpr unsigned maxThreads = 256;
constexpr long progressIntervalNs = 200'000'000;

struct Options {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    Strategy strategy = Strategy::FaceAttachment;
    bool all = false;
    bool stats = false;
    bool help = false;
    std::optional<std::string> puzzleFile;
    bool version = false;
};

std::optional<unsigned> threadCount(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > maxThreads) {
        return std::nullopt;
    }
    return value;
}

// The value of an option given as "--name value" or "--name=value", or
// nullopt after one line on stderr when it is missing.
std::optional<std::string_view> optionValue(std::string_view name, int argc, char** argv, int& i)
{
    const std::string_view argument = argv[i];
    if (argument != name) {
        return argument.substr(name.size() + 1);
    }
    if (i + 1 == argc) {
        std::cerr << "tessoly-solve: " << name << " needs a value (see --help)\n";
        return std::nullopt;
    }
    return argv[++i];
}

bool isOption(std::string_view argument, std::string_view name)
{
    return argument == name || (argument.starts_with(name) && argument.substr(name.size()).starts_with('='));
}

// The options, or nullopt after one line on stderr saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "--all") {
            options.all = true;
        } else if (isOption(argument, "--threads")) {
            const auto value = optionValue("--threads", argc, argv, i);
            if (!value) {
                return std::nullopt;
            }
            const auto threads = threadCount(*value);
            if (!threads) {
                std::cerr << "tessoly-solve: --threads takes a whole number from 1 to " << maxThreads << ", not '"
                          << *value << "'\n";
                return std::nullopt;
            }
            options.threads = *threads;
        } else if (isOption(argument, "--strategy")) {
            const auto value = optionValue("--strategy", argc, argv, i);
            if (!value) {
                return std::nullopt;
            }
            const auto strategy = strategyNamed(*value);
            if (!strategy) {
                std::cerr << "tessoly-solve: --strategy takes face or corner, not '" << *value << "'\n";
                return std::nullopt;
            }
            options.strategy = *strategy;
        } else if (!argument.starts_with('-') && !options.puzzleFile && !options.help) {
            options.puzzleFile = std::string(argument);
        } else {
            std::cerr << "tessoly-solve: unexpected argument '" << argument << "' (see --help)\n";
            return std::nullopt;
        }
    }
    if (options.all && options.strategy != Strategy::LowestCorner) {
        std::cerr << "tessoly-solve: --all counts every arrangement with --strategy corner only: the face "
                     "search cannot reach them all\n";
        return std::nullopt;
    }
    return options;
}

// Every arrangement, and the classes of those that a symmetry of the
// container maps onto each other; after a stop only the first is known.
void writeArrangementCounts(const SearchCounts& totals, const Puzzle& puzzle, bool partial)
{
    if (partial) {
        std::printf("arrangements %llu (partial)\nup to symmetry unknown (partial)\n",
            static_cast<unsigned long long>(totals.arrangements));
        return;
    }
    const std::uint64_t symmetries
        = symmetriesOf({puzzle.container.width, puzzle.container.height, puzzle.container.depth}).size();
    std::printf("arrangements %llu\nup to symmetry %llu\n", static_cast<unsigned long long>(totals.arrangements),
        static_cast<unsigned long long>(totals.symmetryFixes / symmetries));
}

int runSearch(const Options& options, const Puzzle& puzzle)
{
    // The stop signals are taken by this thread alone, with sigtimedwait; the
    // search's threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const SearchGoal goal = options.all ? SearchGoal::EveryArrangement : SearchGoal::FirstArrangement;
    ProgressLine line(stdout, std::cerr);
    ParallelSearch search(line.consoleBelow(), options.threads, puzzle, std::nullopt,
        options.strategy, goal);
    search.start();

    const timespec interval{0, progressIntervalNs};
    int stopSignal = 0;
    while (!search.hasFinished()) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &interval);
        if (signal > 0) {
            stopSignal = signal;
            break;
        }
        if (options.all) {
            line.showCount(search.progress(), search.walkedShare());
        } else {
            line.show(search.progress());
        }
    }
    line.clear();
    search.stop();
    if (options.all) {
        writeArrangementCounts(search.totals(), puzzle, !search.totalsComplete());
    }
    if (options.stats) {
        const SearchCounts totals = search.totals();
        const char* partial = search.totalsComplete() ? "" : " (stopped)";
        std::printf("rejected %llu%s\naccepted %llu%s\n", static_cast<unsigned long long>(totals.rejected), partial,
            static_cast<unsigned long long>(totals.accepted), partial);
    }
    return stopSignal == 0 ? 0 : 128 + stopSignal;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    if (options->help) {
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tessoly-solve %s\n", programVersion);
        return 0;
    }
    Puzzle puzzle = builtInPuzzle();
    if (options->puzzleFile) {
        PuzzleReading reading = readPuzzleFile(*options->puzzleFile);
        if (!reading.puzzle) {
            std::cerr << reading.refusal << '\n';
            return 2;
        }
        puzzle = std::move(*reading.puzzle);
    }
    const SearchGoal goal = options->all ? SearchGoal::EveryArrangement : SearchGoal::FirstArrangement;
    if (const auto why = PackingSolver::refusal(puzzle, options->strategy, goal, options->threads)) {
        std::cerr << "tessoly-solve: " << *why << '\n';
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "tessoly-solve: the toolkit could not be initialised\n";
        return 1;
    }
    return runSearch(*options, puzzle);
}
