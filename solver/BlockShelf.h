#pragma once

#include "Box.h"
#include "Extents.h"

#include <cstdint>
#include <span>
#include <vector>

// The blocks that a grid search places, sorted into kinds of identical
// extents. Within a kind the lowest free id is placed first, so identical
// blocks are interchangeable and a search tries each kind once. It keeps a
// strategy's lists of remaining and placed blocks, in constant time a
// placement; positions and extents are given in cells of `unit` units.
class BlockShelf {
public:
    struct Kind {
        std::vector<Extents> orientations; // distinct, ascending
        std::vector<Box*> free;            // the lowest id last
    };

    BlockShelf(std::span<Box> blocks, std::uint32_t unit, std::vector<Box*>& remaining, std::vector<Box*>& placed);

    // In the order of each kind's lowest id.
    const std::vector<Kind>& kinds() const { return shelf; }
    std::uint64_t blockCells() const { return cells; }

    // Places the kind's lowest free block there. Inline: a search does it
    // for every placement that stands.
    void place(std::size_t kind, const Extents& corner, const Extents& size)
    {
        Box& block = *shelf[kind].free.back();
        shelf[kind].free.pop_back();
        block.x = corner[0] * unit;
        block.y = corner[1] * unit;
        block.z = corner[2] * unit;
        block.width = size[0] * unit;
        block.height = size[1] * unit;
        block.depth = size[2] * unit;
        // Out of the remaining blocks in constant time: the last one takes its place.
        const std::uint32_t slot = remainingSlot[block.id];
        Box* const last = remaining.back();
        remaining[slot] = last;
        remainingSlot[last->id] = slot;
        remaining.pop_back();
        placed.push_back(&block);
    }

    // Takes back the block placed last, of this kind.
    void takeBackLast(std::size_t kind)
    {
        Box& block = *placed.back();
        placed.pop_back();
        // The block that took its place goes back to the end.
        const std::uint32_t slot = remainingSlot[block.id];
        if (slot < remaining.size()) {
            Box* const moved = remaining[slot];
            remainingSlot[moved->id] = static_cast<std::uint32_t>(remaining.size());
            remaining.push_back(moved);
            remaining[slot] = &block;
        } else {
            remaining.push_back(&block);
        }
        shelf[kind].free.push_back(&block);
    }

private:
    std::uint32_t unit;
    std::vector<Kind> shelf;
    std::uint64_t cells = 0;
    std::vector<Box*>& remaining;
    std::vector<Box*>& placed;
    // Where each block (by id) stands in the list of remaining blocks.
    std::vector<std::uint32_t> remainingSlot;
};
