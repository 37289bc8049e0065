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

// The state as it leads the line: "in" and "at" only where the time follows.
std::string stateText(SearchState state, bool withTime)
{
    switch (state) {
    case SearchState::Searching:
        return "Searching";
    case SearchState::Paused:
        return "Paused";
    case SearchState::Solved:
        return withTime ? "Solved in" : "Solved";
    case SearchState::Stopped:
        return withTime ? "Stopped at" : "Stopped";
    }
    return {};
}

} // namespace

std::string progressText(const ProgressReading& reading, ProgressDetail detail)
{
    if (detail == ProgressDetail::Nothing) {
        return {};
    }
    const auto atLeast = [detail](ProgressDetail form) { return detail <= form; };
    const std::string separator = " \u00b7 ";
    const bool abbreviated = detail != ProgressDetail::Full;
    const SearchSnapshot& seen = reading.snapshot;
    const bool withTime = atLeast(ProgressDetail::StateAndTime);
    std::string text = stateText(reading.state, withTime);
    if (withTime) {
        text.append(" ").append(clockText(reading.searchTime));
    }
    if (reading.state != SearchState::Solved && atLeast(ProgressDetail::StateTimeAndPlaced)) {
        text += separator + std::to_string(seen.placed) + (abbreviated ? "/" : " of ") + std::to_string(seen.blocks)
            + (abbreviated ? "" : " placed");
    }
    if (atLeast(ProgressDetail::Fewest)) {
        text += separator + groupedDigits(seen.counts.accepted) + (abbreviated ? " acc." : " accepted");
    }
    if (atLeast(ProgressDetail::WithoutRate)) {
        text += separator + groupedDigits(seen.counts.rejected) + (abbreviated ? " cons." : " considered");
    }
    if (reading.state == SearchState::Searching && atLeast(ProgressDetail::Abbreviated)) {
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
