#include "SearchPace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The real solver on its worker, paced by a SearchPace; the test reads the
// accepted count through the lock as the view does.
class PacedSearch : public testing::Test {
protected:
    PacedSearch()
        : solver(console, pace.action())
    {
    }

    ~PacedSearch() override
    {
        pace.release();
        solver.stop();
    }

    std::uint64_t accepted()
    {
        std::uint64_t count = 0;
        solver.inspect([&count](const PackingSolver& state) { count = state.counts().accepted; });
        return count;
    }

    // Waits until the count has stood still for `quiet`; false if it never does.
    bool settles(std::chrono::milliseconds quiet = 50ms)
    {
        const auto deadline = Clock::now() + 5s;
        for (std::uint64_t last = accepted(); Clock::now() < deadline;) {
            std::this_thread::sleep_for(quiet);
            const std::uint64_t now = accepted();
            if (now == last) {
                return true;
            }
            last = now;
        }
        return false;
    }

    std::uint64_t acceptedOver(std::chrono::milliseconds span)
    {
        const std::uint64_t before = accepted();
        std::this_thread::sleep_for(span);
        return accepted() - before;
    }

    std::ostringstream console;
    SearchPace pace;
    PackingSolver solver;
};

TEST_F(PacedSearch, PauseHoldsTheSearchAndResumeGoesOn)
{
    solver.start();
    std::this_thread::sleep_for(20ms);
    pace.setPaused(true);
    ASSERT_TRUE(settles());
    EXPECT_TRUE(pace.isPaused());
    EXPECT_EQ(acceptedOver(500ms), 0u);
    pace.setPaused(false);
    EXPECT_GT(acceptedOver(100ms), 0u);
}

TEST_F(PacedSearch, EachStepLetsExactlyOnePlacementThrough)
{
    pace.setSpeed(SearchSpeed::Full);
    solver.start();
    pace.setPaused(true);
    ASSERT_TRUE(settles());
    for (int step = 1; step <= 3; ++step) {
        const std::uint64_t before = accepted();
        pace.step();
        // On a loaded machine the worker may take a while to come round:
        // wait for the step's placement before waiting for quiet.
        const auto deadline = Clock::now() + 5s;
        while (accepted() == before && Clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(settles());
        EXPECT_EQ(accepted(), before + 1) << "step " << step;
    }
}

TEST_F(PacedSearch, AStepWhileRunningDoesNothing)
{
    // The worker's pause is called here on a thread of the test's own, so
    // that whether it lets a placement through is seen directly.
    pace.step();
    pace.setPaused(true);
    std::atomic<bool> through{false};
    std::thread worker([this, &through] {
        pace.action()(solver);
        through = true;
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(through) << "a step taken while running let a placement through the pause";
    pace.step();
    const auto deadline = Clock::now() + 5s;
    while (!through && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(through) << "a step while paused lets one placement through";
    pace.release();
    worker.join();
}

struct SpeedCase {
    const char* name;
    SearchSpeed speed;
    std::uint64_t atLeastPerSecond;
    std::uint64_t atMostPerSecond;
};

class PacedSearchAtSpeed : public PacedSearch, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PacedSearchAtSpeed, TheRestAfterEachPlacementFollowsTheSpeed)
{
    const SpeedCase& c = GetParam();
    solver.start();
    pace.setSpeed(c.speed);
    std::this_thread::sleep_for(150ms);
    const std::uint64_t perSecond = acceptedOver(1000ms);
    EXPECT_GE(perSecond, c.atLeastPerSecond);
    EXPECT_LE(perSecond, c.atMostPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PacedSearchAtSpeed, testing::Values(
    // Five times the fastest paced speed: met by any build, sanitized or not.
    SpeedCase{"Full", SearchSpeed::Full, 5'000, UINT64_MAX},
    SpeedCase{"OneMillisecond", SearchSpeed::OneMillisecond, 300, 1'000},
    SpeedCase{"TenMilliseconds", SearchSpeed::TenMilliseconds, 40, 100},
    SpeedCase{"HundredMilliseconds", SearchSpeed::HundredMilliseconds, 5, 10}),
    [](const auto& info) { return info.param.name; });

TEST(SearchPace, AStopWhilePausedOrInALongRestReturnsAtOnce)
{
    for (bool paused : {true, false}) {
        SearchPace pace;
        std::ostringstream console;
        PackingSolver solver(console, pace.action());
        pace.setSpeed(SearchSpeed::HundredMilliseconds);
        solver.start();
        std::this_thread::sleep_for(30ms);
        pace.setPaused(paused);
        std::this_thread::sleep_for(150ms);
        const auto stopping = Clock::now();
        pace.release();
        solver.stop();
        EXPECT_LT(Clock::now() - stopping, 50ms) << (paused ? "paused" : "resting");
        EXPECT_TRUE(console.str().ends_with("SOLVER DONE\n"));
        EXPECT_FALSE(pace.isPaused());
    }
}

// A new solver after a release, as when the window opens another puzzle: the
// pace holds it again as it held the last one, at the same speed.
TEST(SearchPace, RearmedAfterAReleaseHoldsTheNextSearchAsBefore)
{
    SearchPace pace;
    std::ostringstream console;
    pace.setSpeed(SearchSpeed::TenMilliseconds);
    pace.setPaused(true);
    {
        PackingSolver first(console, pace.action());
        first.start();
        std::this_thread::sleep_for(50ms);
        pace.release();
        first.stop();
    }
    EXPECT_FALSE(pace.isPaused());
    PackingSolver second(console, pace.action());
    pace.rearm();
    EXPECT_TRUE(pace.isPaused());
    EXPECT_EQ(pace.speed(), SearchSpeed::TenMilliseconds);
    second.start();
    std::this_thread::sleep_for(100ms);
    std::uint64_t held = 0;
    second.inspect([&held](const PackingSolver& state) { held = state.counts().accepted; });
    EXPECT_EQ(held, 1u);
    pace.release();
    second.stop();
}

} // namespace
