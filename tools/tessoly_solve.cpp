// Runs the packing search without a window and without the display's pause,
// on every core, writing the same console output as the windowed program.

#include "ParallelSearch.h"
#include "ProgressLine.h"
#include "SearchRequest.h"
#include "Version.h"

#include <wx/init.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view usage =
    "Usage: tessoly-solve [--threads N] [--strategy face|corner|cover] [--all] [--stats] [--help] [--version] [PUZZLE]\n"
    "\n"
    "Searches for an arrangement of the blocks of the puzzle file PUZZLE (the\n"
    "nine built-in blocks without one) in the container and writes the result\n"
    "to standard error. A search that ends without an arrangement says on\n"
    "standard output whether none exists or its strategy may have missed one.\n"
    "When standard output is a terminal, a progress line is shown there.\n"
    "Ctrl-C stops the search.\n"
    "\n"
    "  --threads N     search on N threads (1 to 256; default: one per core);\n"
    "                  the arrangement and the counts are the same for every N\n"
    "  --strategy S    face: every later block flush against a face of a placed\n"
    "                  one, in all six orientations (the default);\n"
    "                  corner: the lowest empty point filled by a block's corner,\n"
    "                  each distinct size and orientation once; finds every\n"
    "                  arrangement there is\n"
    "                  cover: the empty cell, or with space over the kind of\n"
    "                  block, with the fewest ways left, each way once; finds\n"
    "                  every arrangement there is\n"
    "  --all           walk the whole tree and write the number of arrangements,\n"
    "                  and of those that differ other than by a turn or\n"
    "                  reflection of the container, to standard output; with a\n"
    "                  complete strategy only (corner, the default with --all,\n"
    "                  or cover)\n"
    "  --stats         afterwards, write the strategy, and the rejected and\n"
    "                  accepted placements up to the arrangement, to standard\n"
    "                  output; after a stop, the placements tried so far,\n"
    "                  marked (stopped)\n"
    "  --help          show this text\n"
    "  --version       show the version\n";

constexpr long progressIntervalNs = 200'000'000;

// Every arrangement, and the classes of those that a symmetry of the
// container maps onto each other; after a stop only the first is known.
void writeArrangementCounts(const SearchCounts& totals, const Puzzle& puzzle, bool partial)
{
    if (partial) {
        std::printf("arrangements %llu (partial)\nup to symmetry unknown (partial)\n",
            static_cast<unsigned long long>(totals.arrangements));
        return;
    }
    std::printf("arrangements %llu\nup to symmetry %llu\n", static_cast<unsigned long long>(totals.arrangements),
        static_cast<unsigned long long>(arrangementClasses(totals, puzzle)));
}

int runSearch(const CommandLineRequest& options)
{
    // The stop signals are taken by this thread alone, with sigtimedwait; the
    // search's threads inherit the blocked mask. The search's end wakes it
    // with SIGUSR1, so that no run waits for the next progress tick.
    sigset_t awaited;
    sigemptyset(&awaited);
    sigaddset(&awaited, SIGINT);
    sigaddset(&awaited, SIGTERM);
    sigaddset(&awaited, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &awaited, nullptr);

    const SearchRequest& request = options.search;
    const bool all = request.goal == SearchGoal::EveryArrangement;
    ProgressLine line(stdout, std::cerr);
    ParallelSearch search(line.consoleBelow(), options.threads, request.puzzle, std::nullopt, request.strategy,
        request.goal);
    search.whenFinished([waiting = pthread_self()] { pthread_kill(waiting, SIGUSR1); });
    search.start();

    const timespec interval{0, progressIntervalNs};
    int stopSignal = 0;
    while (!search.hasFinished()) {
        const int signal = sigtimedwait(&awaited, nullptr, &interval);
        if (signal == SIGUSR1) {
            continue;
        }
        if (signal > 0) {
            stopSignal = signal;
            break;
        }
        if (all) {
            line.showCount(search.progress(), search.walkedShare());
        } else {
            line.show(search.progress());
        }
    }
    line.clear();
    search.stop();
    if (all) {
        writeArrangementCounts(search.totals(), request.puzzle, !search.totalsComplete());
    } else if (search.totalsComplete() && !search.arrangementFound()) {
        std::printf("%s\n", exhaustedVerdict(request.strategy).c_str());
    }
    if (options.stats) {
        std::printf("strategy %s\n", std::string(strategyName(request.strategy)).c_str());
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
    const CommandLineRequest options
        = readCommandLine(FrontEnd::Headless, {argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    switch (options.answer) {
    case CommandLineRequest::Answer::Refused:
        std::cerr << options.refusal << '\n';
        return 2;
    case CommandLineRequest::Answer::Help:
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    case CommandLineRequest::Answer::Version:
        std::printf("tessoly-solve %s\n", programVersion);
        return 0;
    case CommandLineRequest::Answer::Search:
        break;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "tessoly-solve: the toolkit could not be initialised\n";
        return 1;
    }
    return runSearch(options);
}
