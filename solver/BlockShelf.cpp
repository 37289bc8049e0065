#include "BlockShelf.h"

#include "Box.h"
#include "CellUnit.h"

#include <map>

BlockShelf::BlockShelf(std::span<Box> blocks, const Puzzle& puzzle, std::uint32_t unit,
    std::vector<Box*>& remaining, std::vector<Box*>& placed)
    : unit(unit)
    , remaining(remaining)
    , placed(placed)
{
    std::map<Extents, std::size_t> kindOfSize;
    std::map<std::vector<CellPosition>, std::size_t> kindOfShape;
    remainingSlot.resize(blocks.size() + 1);
    for (Box& block : blocks) {
        remainingSlot[block.id] = static_cast<std::uint32_t>(remaining.size());
        remaining.push_back(&block);
        const std::size_t pieceIndex = block.id - 1 - puzzle.blocks.size();
        const bool isBlock = block.id <= puzzle.blocks.size() || isBoxShaped(puzzle.pieces[pieceIndex].cells);
        std::size_t kind = shelf.size();
        if (isBlock) {
            // A piece that fills its bounding box is a block like any other.
            const Extents size = inUnits({block.width, block.height, block.depth}, unit);
            cells += volumeOf(size);
            const auto [entry, isNew] = kindOfSize.try_emplace(sortedExtents(size), shelf.size());
            if (isNew) {
                shelf.push_back({distinctOrientations(size), {}, {}});
            }
            kind = entry->second;
        } else {
            const std::vector<CellPosition>& shape = puzzle.pieces[pieceIndex].cells;
            cells += shape.size();
            const auto [entry, isNew] = kindOfShape.try_emplace(canonicalForm(shape, puzzle.mirror), shelf.size());
            if (isNew) {
                Kind added{{}, orientationsOf(shape, puzzle.mirror), {}};
                for (const PieceOrientation& orientation : added.shapes) {
                    added.orientations.push_back(orientation.size);
                }
                shelf.push_back(std::move(added));
            }
            kind = entry->second;
        }
        std::vector<Box*>& free = shelf[kind].free;
        free.insert(free.begin(), &block);
    }
    placed.reserve(blocks.size());
}
