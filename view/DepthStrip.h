#pragma once

#include "DepthHistory.h"

// The depth of the search over the last seconds as a line across a strip
// at the bottom of the view: the newest sample at the right edge, none
// placed at the strip's foot and every block at its head, so that a
// backtrack shows as a drop and a run of progress as a climb. Drawn over
// the scene, in physical pixels; needs a current OpenGL context.
void drawDepthStrip(const DepthHistory& history, DepthHistory::Clock::time_point now, int width, int height);

// The strip's height in physical pixels for a view of this content scale.
int depthStripHeight(double contentScale);
