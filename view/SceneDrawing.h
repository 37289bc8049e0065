#pragma once

class Box;
class PackingSolver;

// Draws the container's wireframe and the placement tree of a solver whose
// state is held still, i.e. under its lock. Needs a current OpenGL context.
void drawScene(const PackingSolver& state);

// Both pictures' frame: the container scaled to fill the view and centred
// on the point the trackball turns the scene about. Between the caller's
// glPushMatrix and glPopMatrix.
void enterContainerFrame(const Box& container);
// The container's faint wireframe, in its frame.
void drawContainerOutline(const Box& container);
