#include "ConsoleOutput.h"

#include "Box.h"

#include <array>
#include <cstdio>

void writeLine(std::ostream& out, std::string_view text)
{
    out << text << '\n' << std::flush;
}

std::string containerVolumeLine(std::uint64_t volume)
{
    return "The volume of container is " + std::to_string(volume);
}

std::string blocksVolumeLine(std::uint64_t volume)
{
    return "The total of the blocks is " + std::to_string(volume);
}

std::string tableLine(const Box& box)
{
    // Seven values of at most ten digits each plus the fixed text fit easily.
    std::array<char, 128> line{};
    const int length = std::snprintf(line.data(), line.size(),
        "%u\t pos: %3u, %3u, %3u\tsz: %3u, %3u, %3u",
        unsigned{box.id}, unsigned{box.x}, unsigned{box.y}, unsigned{box.z},
        unsigned{box.width}, unsigned{box.height}, unsigned{box.depth});
    return std::string(line.data(), static_cast<std::size_t>(length));
}
