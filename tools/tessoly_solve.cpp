// Runs the packing search without a window and without the display's pause,
// on every core, writing the same console output as the windowed program.

#include "ParallelSearch.h"
#include "ProgressLine.h"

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

namespace {

constexpr std::string_view usage =
    "Usage: tessoly-solve [--threads N] [--stats] [--help]\n"
    "\n"
    "Searches for an arrangement of the nine built-in blocks in the container\n"
    "and writes the result to standard error. When standard output is a\n"
    "terminal, a progress line is shown there. Ctrl-C stops the search.\n"
    "\n"
    "  --threads N  search on N threads (1 to 256; default: one per core);\n"
    "               the arrangement and the counts are the same for every N\n"
    "  --stats      afterwards, write the rejected and accepted placements\n"
    "               up to the arrangement to standard output; after a stop,\n"
    "               the placements tried so far, marked (stopped)\n"
    "  --help       show this text\n";

constexpr unsigned maxThreads = 256;
constexpr long progressIntervalNs = 200'000'000;

struct Options {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool stats = false;
    bool help = false;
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

// The options, or nullopt after one line on stderr saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (argument == "--threads" || argument.starts_with("--threads=")) {
            const bool joined = argument != "--threads";
            if (!joined && i + 1 == argc) {
                std::cerr << "tessoly-solve: --threads needs a number (see --help)\n";
                return std::nullopt;
            }
            const std::string_view value = joined ? argument.substr(argument.find('=') + 1) : argv[++i];
            const auto threads = threadCount(value);
            if (!threads) {
                std::cerr << "tessoly-solve: --threads takes a whole number from 1 to " << maxThreads << ", not '"
                          << value << "'\n";
                return std::nullopt;
            }
            options.threads = *threads;
        } else {
            std::cerr << "tessoly-solve: unexpected argument '" << argument << "' (see --help)\n";
            return std::nullopt;
        }
    }
    return options;
}

int runSearch(const Options& options)
{
    // The stop signals are taken by this thread alone, with sigtimedwait; the
    // search's threads inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ProgressLine line(stdout, std::cerr);
    ParallelSearch search(line.consoleBelow(), options.threads);
    search.start();

    const timespec interval{0, progressIntervalNs};
    int stopSignal = 0;
    while (!search.hasFinished()) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &interval);
        if (signal > 0) {
            stopSignal = signal;
            break;
        }
        line.show(search.progress());
    }
    line.clear();
    search.stop();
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
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "tessoly-solve: the toolkit could not be initialised\n";
        return 1;
    }
    return runSearch(*options);
}
