// Runs the packing search without a window and without the display's pause,
// writing the same console output as the windowed program.

#include "PackingSolver.h"

#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view usage =
    "Usage: tessoly-solve [--help]\n"
    "\n"
    "Searches for an arrangement of the nine built-in blocks in the container\n"
    "and writes the result to standard error. When standard output is a\n"
    "terminal, a progress line is shown there. Ctrl-C stops the search.\n";

constexpr long progressIntervalNs = 200'000'000;

// Filled by the worker at each pause, read by the main thread for the progress line.
struct Progress {
    std::atomic<std::uint64_t> accepted{0};
    std::atomic<std::uint32_t> considered{0};
};

class ProgressLine {
public:
    explicit ProgressLine(bool enabled)
        : enabled(enabled)
    {
    }

    void show(const Progress& progress)
    {
        if (!enabled) {
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const std::uint32_t considered = progress.considered.load(std::memory_order_relaxed);
        const std::uint64_t accepted = progress.accepted.load(std::memory_order_relaxed);
        // The count wraps like the solver's own; the difference stays right across a wrap.
        const std::uint32_t sinceLast = considered - lastConsidered;
        const double rate = sinceLast / std::max(seconds - lastSeconds, 1e-9);
        lastConsidered = considered;
        lastSeconds = seconds;
        std::printf("\r%u positions considered, %llu placements accepted, %.0f positions/s, %.1f s\x1b[K",
            unsigned{considered}, static_cast<unsigned long long>(accepted), rate, seconds);
        std::fflush(stdout);
    }

    void clear()
    {
        if (enabled) {
            std::fputs("\r\x1b[K", stdout);
            std::fflush(stdout);
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    bool enabled;
    Clock::time_point started = Clock::now();
    std::uint32_t lastConsidered = 0;
    double lastSeconds = 0;
};

int runSearch()
{
    // The stop signals are taken by this thread alone, with sigtimedwait; the
    // worker inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Progress progress;
    PackingSolver solver(std::cerr, [&progress](const PackingSolver& state) {
        progress.accepted.fetch_add(1, std::memory_order_relaxed);
        progress.considered.store(state.rejectedPlacements(), std::memory_order_relaxed);
    });
    ProgressLine line(isatty(STDOUT_FILENO) == 1);
    solver.start();

    const timespec interval{0, progressIntervalNs};
    int stopSignal = 0;
    while (!solver.hasFinished()) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &interval);
        if (signal > 0) {
            stopSignal = signal;
            break;
        }
        line.show(progress);
    }
    line.clear();
    solver.stop();
    return stopSignal == 0 ? 0 : 128 + stopSignal;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    if (argc > 1) {
        std::cerr << "tessoly-solve: unexpected argument '" << argv[1] << "' (see --help)\n";
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::cerr << "tessoly-solve: the toolkit could not be initialised\n";
        return 1;
    }
    return runSearch();
}
