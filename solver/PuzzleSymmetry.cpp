#include "PuzzleSymmetry.h"

#include "CellUnit.h"
#include "PieceOrientations.h"

#include <algorithm>

namespace {

// Is the set of pieces its own mirror image, each piece counted as often as it comes?
bool isClosedUnderMirroring(const Puzzle& puzzle)
{
    const Symmetry& reflection = turnsOfSpace()[turnsOfSpace().size() / 2];
    std::vector<std::vector<CellPosition>> shapes;
    std::vector<std::vector<CellPosition>> mirrored;
    for (const PieceShape& piece : puzzle.pieces) {
        shapes.push_back(canonicalForm(piece.cells, false));
        std::vector<CellPosition> image;
        for (const CellPosition& cell : normalized(piece.cells)) {
            // Mirrored within a cube that holds any piece; `canonicalForm` moves it back to the origin.
            image.push_back(transformedCell(reflection, {1024, 1024, 1024}, cell));
        }
        mirrored.push_back(canonicalForm(image, false));
    }
    std::sort(shapes.begin(), shapes.end());
    std::sort(mirrored.begin(), mirrored.end());
    return shapes == mirrored;
}

} // namespace

std::vector<Symmetry> puzzleSymmetries(const Puzzle& puzzle)
{
    const Extents grid = cellExtents(puzzle);
    const bool reflects = puzzle.mirror || isClosedUnderMirroring(puzzle);
    std::vector<CellPosition> holes = puzzle.holes;
    std::sort(holes.begin(), holes.end());
    std::vector<Symmetry> kept;
    for (const Symmetry& symmetry : symmetriesOf(grid)) {
        if (!reflects && !isTurn(symmetry)) {
            continue;
        }
        const bool keepsHoles = std::all_of(holes.begin(), holes.end(), [&](const CellPosition& hole) {
            return std::binary_search(holes.begin(), holes.end(), transformedCell(symmetry, grid, hole));
        });
        if (keepsHoles) {
            kept.push_back(symmetry);
        }
    }
    return kept;
}
