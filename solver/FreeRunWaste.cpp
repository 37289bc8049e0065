#include "FreeRunWaste.h"

#include <algorithm>

FreeRunWaste::FreeRunWaste(const Extents& cells, std::span<const BlockShelf::Kind> kinds)
    : cells(cells)
{
    const bool boxesOnly
        = std::all_of(kinds.begin(), kinds.end(), [](const BlockShelf::Kind& kind) { return kind.shapes.empty(); });
    const bool shortLines = std::all_of(cells.begin(), cells.end(), [](std::uint32_t n) { return n <= longestLine; });
    if (!boxesOnly || !shortLines || kinds.empty()) {
        return;
    }
    bool anyWaste = false;
    for (std::uint32_t axis = 0; axis < 3; ++axis) {
        std::array<bool, longestLine + 1> reachable{};
        reachable[0] = true;
        std::uint32_t longestReached = 0;
        for (std::uint32_t length = 1; length <= cells[axis]; ++length) {
            for (const BlockShelf::Kind& kind : kinds) {
                for (const Extents& size : kind.orientations) {
                    reachable[length] = reachable[length] || (size[axis] <= length && reachable[length - size[axis]]);
                }
            }
            longestReached = reachable[length] ? length : longestReached;
            runWaste[axis][length] = static_cast<std::uint8_t>(length - longestReached);
            anyWaste = anyWaste || runWaste[axis][length] != 0;
        }
    }
    if (!anyWaste) {
        return;
    }
    for (std::uint32_t axis = 0; axis < 3; ++axis) {
        const std::uint32_t across = axis == 0 ? 1 : 0;
        const std::uint32_t along = axis == 2 ? 1 : 2;
        const std::size_t count = std::size_t{cells[across]} * cells[along];
        fullLine[axis] = cells[axis] == longestLine ? ~Line{0} : (Line{1} << cells[axis]) - 1;
        lines[axis].assign(count, 0);
        wasted[axis].assign(count, runWaste[axis][cells[axis]]);
        total[axis] = count * runWaste[axis][cells[axis]];
    }
}

std::uint64_t FreeRunWaste::bytesNeeded(const Extents& cells)
{
    if (std::any_of(cells.begin(), cells.end(), [](std::uint32_t n) { return n > longestLine; })) {
        return 0;
    }
    const std::uint64_t lineCount = std::uint64_t{cells[0]} * cells[1] + std::uint64_t{cells[0]} * cells[2]
        + std::uint64_t{cells[1]} * cells[2];
    return lineCount * (sizeof(Line) + sizeof(std::uint8_t));
}
