#include "BlockShelf.h"

#include "Box.h"
#include "CellUnit.h"

#include <map>

BlockShelf::BlockShelf(std::span<Box> blocks, std::uint32_t unit, std::vector<Box*>& remaining,
    std::vector<Box*>& placed)
    : unit(unit)
    , remaining(remaining)
    , placed(placed)
{
    std::map<Extents, std::size_t> kindOfSize;
    remainingSlot.resize(blocks.size() + 1);
    for (Box& block : blocks) {
        remainingSlot[block.id] = static_cast<std::uint32_t>(remaining.size());
        remaining.push_back(&block);
        const Extents size = inUnits({block.width, block.height, block.depth}, unit);
        cells += volumeOf(size);
        const auto [entry, isNew] = kindOfSize.try_emplace(sortedExtents(size), shelf.size());
        if (isNew) {
            shelf.push_back({distinctOrientations(size), {}});
        }
        std::vector<Box*>& free = shelf[entry->second].free;
        free.insert(free.begin(), &block);
    }
    placed.reserve(blocks.size());
}

