#include "FaceAttachmentSearch.h"

#include "Box.h"
#include "SearchSteps.h"

#include <algorithm>

namespace {

void setExtents(Box& block, const Extents& extents)
{
    block.width = extents[0];
    block.height = extents[1];
    block.depth = extents[2];
}

} // namespace

FaceAttachmentSearch::FaceAttachmentSearch(SearchSteps& steps, std::span<Box> blocks, const Box& container)
    : steps(steps)
    , container(container)
    , blocks(blocks)
    , parentOf(blocks.size(), nullptr)
    , slotInParent(blocks.size(), 0)
{
    for (Box& block : blocks) {
        const auto [a, b, c] = Extents{block.width, block.height, block.depth};
        // Each turn swaps two extents; after the sixth the block is as it was.
        turns.push_back({{{a, b, c}, {b, a, c}, {b, c, a}, {a, c, b}, {c, a, b}, {c, b, a}}});
        remaining.push_back(&block);
    }
    placed.reserve(blocks.size());
    levels.reserve(blocks.size());
}

void FaceAttachmentSearch::enter(std::span<const Decision> path)
{
    for (const auto& [index, nodeId, slot, step] : path) {
        Level& level = levels.emplace_back(Level{index, nodeId == 0 ? nullptr : &blocks[nodeId - 1], slot, step + 1});
        Box& block = *remaining[index];
        remaining.erase(remaining.begin() + index);
        placed.push_back(&block);
        if (level.node == nullptr) {
            root = &block;
            block.x = block.y = block.z = 0;
        } else {
            level.node->attach(slot, block);
            parentOf[block.id - 1] = level.node;
            slotInParent[block.id - 1] = slot;
        }
        setExtents(block, turns[block.id - 1][step]);
    }
    floor = levels.size();
}

void FaceAttachmentSearch::leave()
{
    while (!levels.empty()) {
        const Level& level = levels.back();
        Box& block = *placed.back();
        setExtents(block, turns[block.id - 1][0]);
        detach(level);
        placed.pop_back();
        remaining.insert(remaining.begin() + level.index, &block);
        levels.pop_back();
    }
    floor = 0;
}

std::vector<Decision> FaceAttachmentSearch::path() const
{
    std::vector<Decision> decisions;
    decisions.reserve(levels.size());
    for (const Level& level : levels) {
        decisions.push_back({level.index, level.node == nullptr ? 0 : level.node->id, level.slot, level.next - 1});
    }
    return decisions;
}

bool FaceAttachmentSearch::walk()
{
    if (!steps.searching()) {
        return false;
    }
    // Each pass opens a level below a placement that stands (or at the start),
    // then runs the top level's fit tests until one stands or it has none left.
    bool below = true;
    for (;;) {
        if (below) {
            if (remaining.empty()) {
                if (steps.complete(1)) {
                    return true;
                }
            } else {
                Level& level = levels.emplace_back(Level{0, nullptr, 0, 0});
                if (!takeBlock(level)) {
                    levels.pop_back();
                }
            }
        }
        if (levels.size() == floor) {
            return false;
        }
        below = advance(levels.back());
    }
}

// Tries the level's block in its orientations from the next one on, at one
// position after another: true when a placement stands and the walk goes
// below it; false when the level has nothing left to try, and is closed.
bool FaceAttachmentSearch::advance(Level& level)
{
    for (;;) {
        Box& block = *placed.back();
        const auto& orientations = turns[block.id - 1];
        while (level.next < orientationCount) {
            setExtents(block, orientations[level.next++]);
            if (lastFits()) {
                steps.accept();
                if (steps.goesDeeper(levels.size())) {
                    return true;
                }
            } else {
                steps.reject();
            }
        }
        setExtents(block, orientations[0]);
        if (!nextPosition(level)) {
            levels.pop_back();
            return false;
        }
    }
}

// Gives up the block's position for the next free face in the walk of the
// tree, or, past the last one, for the next remaining block's first.
bool FaceAttachmentSearch::nextPosition(Level& level)
{
    Box& block = *placed.back();
    detach(level);
    level.next = 0;
    if (level.node != nullptr) {
        ++level.slot;
        if (seekFreeSlot(level, block)) {
            return true;
        }
    }
    placed.pop_back();
    remaining.insert(remaining.begin() + level.index, &block);
    ++level.index;
    return takeBlock(level);
}

// Takes the remaining block at the level's index, or the next one that has a
// position: the corner for the first block, else the first free face.
bool FaceAttachmentSearch::takeBlock(Level& level)
{
    while (level.index < remaining.size()) {
        Box& block = *remaining[level.index];
        remaining.erase(remaining.begin() + level.index);
        placed.push_back(&block);
        if (root == nullptr) {
            root = &block;
            block.x = block.y = block.z = 0;
            level.node = nullptr;
            return true;
        }
        // A stopped search walks no further tree.
        if (steps.searching()) {
            level.node = root;
            level.slot = 0;
            if (seekFreeSlot(level, block)) {
                return true;
            }
        }
        placed.pop_back();
        remaining.insert(remaining.begin() + level.index, &block);
        ++level.index;
    }
    return false;
}

// From the level's slot on, depth first through the tree (a filled slot leads
// into the subtree below it before the node's next slot), to the first free
// slot, where it attaches the block: false when the walk is back at the root
// with none left. A stopped search enters no further subtree.
bool FaceAttachmentSearch::seekFreeSlot(Level& level, Box& block)
{
    for (;;) {
        if (level.slot == Box::slotCount) {
            if (level.node == root) {
                return false;
            }
            const std::uint32_t id = level.node->id;
            level.node = parentOf[id - 1];
            level.slot = slotInParent[id - 1] + 1;
            continue;
        }
        if (Box* child = level.node->children[level.slot]) {
            if (steps.searching()) {
                level.node = child;
                level.slot = 0;
            } else {
                ++level.slot;
            }
            continue;
        }
        level.node->attach(level.slot, block);
        parentOf[block.id - 1] = level.node;
        slotInParent[block.id - 1] = level.slot;
        return true;
    }
}

void FaceAttachmentSearch::detach(const Level& level)
{
    if (level.node == nullptr) {
        root = nullptr;
    } else {
        level.node->children[level.slot] = nullptr;
    }
}

// The block under test, the last placed, lies inside the container and
// overlaps none placed before it.
bool FaceAttachmentSearch::lastFits() const
{
    const Box& candidate = *placed.back();
    if (!container.contains(candidate)) {
        return false;
    }
    const auto earlier = placed.end() - 1;
    return std::none_of(placed.begin(), earlier, [&candidate](const Box* other) { return candidate.overlaps(*other); });
}
