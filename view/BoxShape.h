#pragma once

// A box of width w, height h and depth d with its minimum corner at the
// origin, drawn with OpenGL in the current colour and line width.
void drawBoxFaces(float w, float h, float d);
void drawBoxEdges(float w, float h, float d);
// The faces each in the colour times a brightness of its own direction, as
// if lit from above, the front and the right, so that touching blocks of one
// colour read as separate solids.
void drawShadedBoxFaces(float w, float h, float d, float red, float green, float blue);
// The brightness of a face that looks along `axis` (0, 1, 2 for x, y, z),
// toward its positive or negative end: the top brightest, the bottom darkest.
float faceBrightness(int axis, bool positive);
