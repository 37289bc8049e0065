// The drawing of the container and the placement tree. Runs on the GUI thread
// with the view's OpenGL context current.

#include "BoxShape.h"
#include "PackingSolver.h"
#include "PieceDrawing.h"
#include "SceneDrawing.h"
#include "SceneGeometry.h"

#include <GL/gl.h>

namespace {

float halfSceneExtent(std::uint32_t blockUnits)
{
    return static_cast<float>(-(static_cast<double>(blockUnits) * 0.08 * 0.5));
}

} // namespace

void Box::draw() const
{
    if (piece != nullptr) {
        drawPiece(*this, false);
        return;
    }
    const float w = toSceneUnits(width);
    const float h = toSceneUnits(height);
    const float d = toSceneUnits(depth);

    glPushMatrix();
    glTranslatef(toSceneUnits(x), toSceneUnits(y), toSceneUnits(z));
    glColor4f(red, green, blue, 1.0f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_POINT);
    drawBoxFaces(w, h, d);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(1.5f);
    drawBoxEdges(w, h, d);
    glPopMatrix();

    // Positions are absolute, so children are drawn in the container's frame.
    for (const Box* child : children) {
        if (child != nullptr) {
            child->draw();
        }
    }
}

void enterContainerFrame(const Box& container)
{
    // The built-in container is drawn unscaled, exactly as it always was.
    const double fit = sceneFit(container.width, container.height, container.depth);
    if (fit != 1.0) {
        glScaled(fit, fit, fit);
    }
    // The container's centre is the point the trackball turns the scene about.
    glTranslatef(halfSceneExtent(container.width), halfSceneExtent(container.height),
        halfSceneExtent(container.depth));
}

void drawContainerOutline(const Box& container)
{
    glColor4f(0.0f, 0.0f, 0.0f, 0.2f);
    glLineWidth(1.0f);
    drawBoxEdges(toSceneUnits(container.width), toSceneUnits(container.height), toSceneUnits(container.depth));
}

void drawScene(const PackingSolver& state)
{
    glPushMatrix();
    enterContainerFrame(state.containerBox());
    drawContainerOutline(state.containerBox());
    drawHoles(state.holes());
    for (const Box* root : state.placementRoots()) {
        root->draw();
    }
    glPopMatrix();
}

SearchSnapshot PackingSolver::draw()
{
    SearchSnapshot seen;
    inspect([&seen](const PackingSolver& state) {
        drawScene(state);
        seen = state.snapshot();
    });
    return seen;
}
