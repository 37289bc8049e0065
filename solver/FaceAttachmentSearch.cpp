#include "FaceAttachmentSearch.h"

#include "PackingSolver.h"

#include <algorithm>
#include <utility>

namespace {

// After the trial in step k of six, the block is turned by swapping two of its
// extents; after step 5 it is back in the orientation it started with.
void turn(Box& block, unsigned step)
{
    switch (step % 3) {
    case 0:
        std::swap(block.width, block.height);
        break;
    case 1:
        std::swap(block.height, block.depth);
        break;
    default:
        std::swap(block.width, block.depth);
        break;
    }
}

constexpr unsigned orientationCount = 6;

// The last of `placed` lies inside the container and overlaps none placed before it.
bool lastFits(const Box& container, const std::vector<Box*>& placed)
{
    const Box& candidate = *placed.back();
    if (!container.contains(candidate)) {
        return false;
    }
    const auto earlier = placed.end() - 1;
    return std::none_of(placed.begin(), earlier,
        [&candidate](const Box* other) { return candidate.overlaps(*other); });
}

} // namespace

bool FaceAttachmentSearch::solve()
{
    if (!solver.searching()) {
        return false;
    }
    std::vector<Box*>& remaining = solver.remaining;
    if (remaining.empty()) {
        return solver.announceSuccess();
    }
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        Box* block = remaining[i];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        solver.placed.push_back(block);
        if (root == nullptr) {
            root = block;
            block->x = block->y = block->z = 0;
            if (tryOrientations(*block)) {
                return true;
            }
            root = nullptr;
        } else if (tryAttach(*root, *block)) {
            return true;
        }
        solver.placed.pop_back();
        remaining.push_back(block);
        std::sort(remaining.begin(), remaining.end(),
            [](const Box* a, const Box* b) { return a->id < b->id; });
    }
    return false;
}

bool FaceAttachmentSearch::tryAttach(Box& node, Box& block)
{
    if (!solver.searching()) {
        return false;
    }
    for (std::uint32_t slot = 0; slot < Box::slotCount; ++slot) {
        if (Box* child = node.children[slot]) {
            if (tryAttach(*child, block)) {
                return true;
            }
            continue;
        }
        node.attach(slot, block);
        if (tryOrientations(block)) {
            return true;
        }
        node.children[slot] = nullptr;
    }
    return false;
}

// Tries `block`, already positioned and last in `placed`, in all six orientations.
bool FaceAttachmentSearch::tryOrientations(Box& block)
{
    const Box& container = *solver.container;
    const std::vector<Box*>& placed = solver.placed;
    // Unrolled, each turn is two fixed stores; a rolled loop works out
    // `step % 3` at run time and mispredicts it on nearly every fit test.
#pragma GCC unroll 6
    for (unsigned step = 0; step < orientationCount; ++step) {
        if (lastFits(container, placed)) {
            if (solver.placementAccepted()) {
                return true;
            }
        } else {
            solver.countRejected();
        }
        turn(block, step);
    }
    return false;
}
