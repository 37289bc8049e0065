// The search's pace with the real pause and the real lock, while a second
// thread takes the lock a hundred times a second as the display does, holding
// it for as long as a frame's drawing takes (second argument, µs).

#include "PackingSolver.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void BM_AcceptedPlacementsPerSecond(benchmark::State& state)
{
    const auto duration = std::chrono::seconds(state.range(0));
    const auto drawing = std::chrono::microseconds(state.range(1));
    for (auto _ : state) {
        std::atomic<std::uint64_t> accepted{0};
        double shortestPauseUs = 1e9;
        std::ostringstream console;
        PackingSolver solver(console, [&](const PackingSolver& s) {
            const auto start = Clock::now();
            pauseOneMillisecond(s);
            shortestPauseUs = std::min(shortestPauseUs,
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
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
        solver.start();
        std::this_thread::sleep_for(duration);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const std::uint64_t acceptedInTime = accepted.load();
        solver.stop();
        reading = false;
        display.join();
        state.counters["accepted_per_s"] = static_cast<double>(acceptedInTime) / seconds;
        state.counters["shortest_pause_us"] = shortestPauseUs;
    }
}
BENCHMARK(BM_AcceptedPlacementsPerSecond)->Args({10, 0})->Args({10, 300})->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
