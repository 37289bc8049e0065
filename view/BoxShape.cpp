// The corners, edges and faces of a box, in the view's OpenGL context.

#include "BoxShape.h"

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

// For x, y and z, toward the negative end and the positive one.
constexpr float brightness[3][2] = {{0.7f, 0.78f}, {0.5f, 1.0f}, {0.62f, 0.86f}};

} // namespace

void drawBoxFaces(float w, float h, float d)
{
    drawCorners(GL_QUADS, faceCorners, w, h, d);
}

void drawBoxEdges(float w, float h, float d)
{
    drawCorners(GL_LINES, edgeCorners, w, h, d);
}

float faceBrightness(int axis, bool positive)
{
    return brightness[axis][positive ? 1 : 0];
}

void drawShadedBoxFaces(float w, float h, float d, float red, float green, float blue)
{
    glBegin(GL_QUADS);
    // `faceCorners` goes from z to x, the negative end first.
    for (std::size_t face = 0; face < 6; ++face) {
        const float bright = faceBrightness(2 - static_cast<int>(face / 2), face % 2 == 1);
        glColor4f(red * bright, green * bright, blue * bright, 1.0f);
        for (std::size_t corner = 4 * face; corner < 4 * face + 4; ++corner) {
            const Corner& c = faceCorners[corner];
            glVertex3f(c[0] ? w : 0.0f, c[1] ? h : 0.0f, c[2] ? d : 0.0f);
        }
    }
    glEnd();
}
