#pragma once

#include "SearchStrategy.h"

class PackingSolver;

// The first block in the container's corner, every later one flush against
// the +X, +Y or +Z face of a placed block, in each of its six orientations; a
// placement stands if the block lies inside the container and overlaps no
// placed block. The placed blocks form a tree: each stands in the child slot
// of the block against whose face it was placed.
class FaceAttachmentSearch final : public SearchStrategy {
public:
    explicit FaceAttachmentSearch(PackingSolver& solver)
        : solver(solver)
    {
    }

    bool solve() override;
    std::span<Box* const> roots() const override { return {&root, root != nullptr ? 1u : 0u}; }

private:
    bool tryAttach(Box& node, Box& block);
    bool tryOrientations(Box& block);

    PackingSolver& solver;
    Box* root = nullptr;
};
