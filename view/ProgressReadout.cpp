#include "ProgressReadout.h"

#include "DigitGrouping.h"

#include <cstdio>

namespace {

std::string clockText(std::chrono::seconds time)
{
    const long long seconds = time.count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string stateText(SearchState state)
{
    switch (state) {
    case SearchState::Searching:
        return "Searching";
    case SearchState::Paused:
        return "Paused";
    case SearchState::Solved:
        return "Solved in";
    case SearchState::Stopped:
        return "Stopped at";
    }
    return {};
}

} // namespace

std::string progressText(const ProgressReading& reading, ProgressDetail detail)
{
    const std::string separator = " \u00b7 ";
    const bool abbreviated = detail != ProgressDetail::Full;
    const SearchSnapshot& seen = reading.snapshot;
    std::string text = stateText(reading.state) + " " + clockText(reading.searchTime);
    if (reading.state != SearchState::Solved) {
        text += separator + std::to_string(seen.placed) + (abbreviated ? "/" : " of ") + std::to_string(seen.blocks)
            + (abbreviated ? "" : " placed");
    }
    text += separator + groupedDigits(seen.counts.accepted) + (abbreviated ? " acc." : " accepted");
    if (detail != ProgressDetail::Fewest) {
        text += separator + groupedDigits(seen.counts.rejected) + (abbreviated ? " cons." : " considered");
    }
    const bool withRate = detail == ProgressDetail::Full || detail == ProgressDetail::Abbreviated;
    if (reading.state == SearchState::Searching && withRate) {
        text += separator + groupedDigits(reading.acceptedPerSecond) + "/s";
    }
    return text;
}

ProgressReadout::ProgressReadout(Clock::time_point start)
    : lastUpdate(start)
    , rateSince(start)
{
}

ProgressReading ProgressReadout::update(SearchState state, const SearchSnapshot& snapshot, Clock::time_point now)
{
    // The time since the last frame counts as the last frame's state had it.
    if (lastState == SearchState::Searching) {
        searchTime += now - lastUpdate;
    }
    lastState = state;
    lastUpdate = now;

    if (state != SearchState::Searching) {
        rate = 0;
        rateSince = now;
        acceptedSince = snapshot.counts.accepted;
    } else if (const auto elapsed = std::chrono::duration<double>(now - rateSince).count(); elapsed >= 1.0) {
        rate = static_cast<std::uint64_t>(static_cast<double>(snapshot.counts.accepted - acceptedSince) / elapsed);
        rateSince = now;
        acceptedSince = snapshot.counts.accepted;
    }
    return {state, std::chrono::duration_cast<std::chrono::seconds>(searchTime), snapshot, rate};
}
