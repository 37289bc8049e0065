// Speed of the search itself: fit tests per second with the display's pause
// replaced by nothing (the lock is still released and retaken at each pause).

#include "PackingSolver.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <sstream>

namespace {

// Runs the search on its worker until `placements` placements were accepted.
std::uint64_t fitTestsUntil(std::uint64_t placements)
{
    std::mutex mutex;
    std::condition_variable reached;
    std::uint64_t accepted = 0;
    std::uint32_t rejected = 0;
    std::ostringstream console;
    PackingSolver solver(console, [&](const PackingSolver& state) {
        if (accepted == placements) {
            return;
        }
        std::lock_guard lock(mutex);
        if (++accepted == placements) {
            rejected = state.rejectedPlacements();
            reached.notify_one();
        }
    });
    solver.start();
    {
        std::unique_lock lock(mutex);
        reached.wait(lock, [&] { return accepted == placements; });
    }
    solver.stop();
    return accepted + rejected;
}

void BM_FitTests(benchmark::State& state)
{
    std::uint64_t fitTests = 0;
    for (auto _ : state) {
        fitTests += fitTestsUntil(static_cast<std::uint64_t>(state.range(0)));
    }
    state.counters["fit_tests_per_s"] = benchmark::Counter(static_cast<double>(fitTests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FitTests)->Arg(2'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace
