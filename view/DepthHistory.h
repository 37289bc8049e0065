#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

// How many blocks stood placed at each frame over the last seconds: the
// depth of the search over time. It is fed the count each paint already
// reads with the picture, so keeping it costs the search nothing.
class DepthHistory {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds span{10};

    struct Sample {
        Clock::time_point at;
        std::size_t placed;
    };

    void add(Clock::time_point now, std::size_t placed, std::size_t blocks);
    void clear();

    // From the oldest to the newest, none older than `span` before the newest.
    const std::deque<Sample>& samples() const { return kept; }
    // The number of blocks of the puzzle: the chart's full height.
    std::size_t blocks() const { return total; }

private:
    std::deque<Sample> kept;
    std::size_t total = 0;
};
