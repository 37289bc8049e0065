#pragma once

class PackingSolver;

// Draws the container's wireframe and the placement tree of a solver whose
// state is held still, i.e. under its lock. Needs a current OpenGL context.
void drawScene(const PackingSolver& state);
