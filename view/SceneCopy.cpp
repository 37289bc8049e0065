/*
 * Fills one scene from either a live solver or a finished arrangement, so that drawing code
 * handles both alike. Each overload replaces all four fields, leaving nothing of the previous
 * scene. Solver blocks are copied with their piece pointers as they are; an arrangement's are
 * rebuilt, with shapes this object owns.
 */
#include "SceneCopy.h"

#include "PackingSolver.h"

void SceneCopy::copyFrom(const PackingSolver& state)
{
    container = state.containerBox();
    holes = state.holes();
    placed.clear();
    shapes.clear();
    for (const Box* block : state.placedBlocks()) {
        placed.push_back(*block);
        // The copies stand alone: the tree's links point into the solver.
        placed.back().children = {};
    }
}

void SceneCopy::copyFrom(const Arrangement& arrangement, const Puzzle& puzzle)
{
    container = Box(0, puzzle.container.width, puzzle.container.height, puzzle.container.depth);
    holes = puzzle.holes;
    placed.clear();
    shapes.clear();
    // The colours are the unplaced blocks' own: a block keeps its colour whichever way it stands.
    const std::vector<Box> blocks = unplacedBlocks(puzzle);
    for (const PlacedPiece& piece : arrangement.placements) {
        // Ids count from 1: with 12 blocks, 1 to 12 pick indices 0 to 11, while 0 or 13 is
        // skipped.
        if (piece.id == 0 || piece.id > blocks.size()) {
            continue;
        }
        Box& block = placed.emplace_back(blocks[piece.id - 1]);
        block.x = piece.position[0];
        block.y = piece.position[1];
        block.z = piece.position[2];
        block.width = piece.extents.width;
        block.height = piece.extents.height;
        block.depth = piece.extents.depth;
        if (!piece.cells.empty()) {
            PieceOrientation& shape = shapes.emplace_back();
            for (const CellPosition& cell : piece.cells) {
                // Stored relative to the piece's position, because drawPiece adds it back: a cell
                // at 5 in a piece at 3 becomes 2.
                shape.cells.push_back({cell[0] - block.x, cell[1] - block.y, cell[2] - block.z});
            }
            shape.size = {block.width, block.height, block.depth};
            block.piece = &shape;
        }
    }
}
