// The drawing of the container and the placement tree. Runs on the GUI thread
// with the view's OpenGL context current.

#include "PackingSolver.h"
#include "PieceDrawing.h"
#include "SceneDrawing.h"
#include "SceneGeometry.h"

#include <GL/gl.h>

#include <array>

namespace {

// Corners of a box as multiples (0 or 1) of its width, height and depth.
using Corner = std::array<int, 3>;

// Twelve edges, two corners each.
constexpr std::array<Corner, 24> edgeCorners{{
    {0, 0, 0}, {1, 0, 0},
    {0, 0, 0}, {0, 1, 0},
    {0, 0, 0}, {0, 0, 1},
    {1, 0, 0}, {1, 1, 0},
    {1, 0, 0}, {1, 0, 1},
    {0, 1, 0}, {1, 1, 0},
    {0, 1, 0}, {0, 1, 1},
    {0, 0, 1}, {1, 0, 1},
    {0, 0, 1}, {0, 1, 1},
    {1, 1, 0}, {1, 1, 1},
    {1, 0, 1}, {1, 1, 1},
    {0, 1, 1}, {1, 1, 1},
}};

// Six faces of four corners, each wound counter-clockwise as seen from outside.
constexpr std::array<Corner, 24> faceCorners{{
    {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, // z = 0
    {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, // z = d
    {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, // y = 0
    {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}, // y = h
    {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, // x = 0
    {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}, // x = w
}};

void drawCorners(GLenum mode, const std::array<Corner, 24>& corners, float w, float h, float d)
{
    glBegin(mode);
    for (const Corner& c : corners) {
        glVertex3f(c[0] ? w : 0.0f, c[1] ? h : 0.0f, c[2] ? d : 0.0f);
    }
    glEnd();
}

float halfSceneExtent(std::uint32_t blockUnits)
{
    return static_cast<float>(-(static_cast<double>(blockUnits) * 0.08 * 0.5));
}

} // namespace

void Box::draw() const
{
    if (piece != nullptr) {
        drawPiece(*this);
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
    drawCorners(GL_QUADS, faceCorners, w, h, d);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(1.5f);
    drawCorners(GL_LINES, edgeCorners, w, h, d);
    glPopMatrix();

    // Positions are absolute, so children are drawn in the container's frame.
    for (const Box* child : children) {
        if (child != nullptr) {
            child->draw();
        }
    }
}

void drawScene(const PackingSolver& state)
{
    const Box& container = state.containerBox();
    glPushMatrix();
    // The built-in container is drawn unscaled, exactly as it always was.
    const double fit = sceneFit(container.width, container.height, container.depth);
    if (fit != 1.0) {
        glScaled(fit, fit, fit);
    }
    // The container's centre is the point the trackball turns the scene about.
    glTranslatef(halfSceneExtent(container.width), halfSceneExtent(container.height),
        halfSceneExtent(container.depth));
    glColor4f(0.0f, 0.0f, 0.0f, 0.2f);
    glLineWidth(1.0f);
    drawCorners(GL_LINES, edgeCorners, toSceneUnits(container.width), toSceneUnits(container.height),
        toSceneUnits(container.depth));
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
