#pragma once

#include <cstdint>
#include <string>

// The status bar's report of how many placements the search has rejected.
inline std::string countStatusText(std::uint32_t rejected)
{
    return std::to_string(rejected) + " positions considered";
}
