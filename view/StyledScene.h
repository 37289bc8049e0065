#pragma once

#include "LastMove.h"
#include "SceneCopy.h"
#include "ViewOptions.h"

// Draws a copied scene as the View options ask: shaded, exploded, sliced,
// with the newest block marked and the ghosts of blocks just taken back.
// Needs a current OpenGL context.
void drawStyledScene(const SceneCopy& scene, const ViewOptions& options, const LastMove& lastMove);
