#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class Box;

// The fixed texts the solver writes to its console (standard error).
namespace console {
inline constexpr std::string_view success = "SUCCESS!";
inline constexpr std::string_view done = "SOLVER DONE";
inline constexpr std::string_view tableHeader = "Box             X    Y    Z           W    H    D";
inline constexpr std::string_view tableRule = "-------------------------------------------------";
} // namespace console

// Writes one line: the text, a newline, then a flush.
void writeLine(std::ostream& out, std::string_view text);

std::string containerVolumeLine(std::uint64_t volume);
std::string blocksVolumeLine(std::uint64_t volume);

// "<id>\t pos: <x>, <y>, <z>\tsz: <w>, <h>, <d>", each coordinate right-aligned in three columns.
std::string tableLine(const Box& box);
