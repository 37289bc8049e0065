#pragma once

#include "Puzzle.h"

#include <vector>

class Box;

// Draws a placed piece that is not a box as one solid: only the faces of
// its cubes that face outward, and only the edges of its outline, not those
// between two faces that lie flat side by side. In block units, in the
// container's frame; needs a current OpenGL context.
void drawPiece(const Box& piece);

// Draws each hole as the faint outline of its cube, so that the target's
// shape can be seen.
void drawHoles(const std::vector<CellPosition>& holes);
