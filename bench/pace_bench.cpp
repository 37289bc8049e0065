// The search's pace with the real pause and the real lock, while a second
// thread takes the lock a hundred times a second as the display does, holding
// it for as long as a frame's drawing takes (second argument, µs).

#include "PackingSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_AcceptedPlacementsPerSecond(benchmark::State& state)
{
    const auto duration = std::chrono::seconds(state.range(0));
    const auto drawing = std::chrono::microseconds(state.range(1));
    for (auto _ : state) {
        std::atomic<std::uint64_t> accepted{0};
        double shortestPauseUs = 1e9;
        double totalPauseUs = 0;
        std::ostringstream console;
        PackingSolver solver(console, [&](const PackingSolver& s) {
            const auto start = Clock::now();
            pauseOneMillisecond(s);
            const double pauseUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            shortestPauseUs = std::min(shortestPauseUs, pauseUs);
            totalPauseUs += pauseUs;
            accepted.fetch_add(1, std::memory_order_relaxed);
        });
        std::atomic<bool> reading{true};
        std::thread display([&] {
            while (reading) {
                benchmark::DoNotOptimize(solver.inspect([drawing](const PackingSolver&) {
                    const auto until = Clock::now() + drawing;
                    while (Clock::now() < until) {
                    }
                }));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const auto started = Clock::now();
        const double cpuAtStart = processCpuSeconds();
        solver.start();
        std::this_thread::sleep_for(duration);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const std::uint64_t acceptedInTime = accepted.load();
        const double cpuSeconds = processCpuSeconds() - cpuAtStart;
        solver.stop();
        reading = false;
        display.join();
        state.counters["accepted_per_s"] = static_cast<double>(acceptedInTime) / seconds;
        state.counters["shortest_pause_us"] = shortestPauseUs;
        state.counters["cpu_percent"] = 100.0 * cpuSeconds / seconds;
        state.counters["mean_pause_us"] = totalPauseUs / static_cast<double>(accepted.load());
    }
}
BENCHMARK(BM_AcceptedPlacementsPerSecond)->Args({10, 0})->Args({10, 300})->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
