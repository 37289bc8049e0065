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

// How bright each face of `faceCorners` is, in the same order: the top
// brightest, the bottom darkest, the front and the right between.
constexpr std::array<float, 6> faceBrightness{0.62f, 0.86f, 0.5f, 1.0f, 0.7f, 0.78f};

} // namespace

void drawBoxFaces(float w, float h, float d)
{
    drawCorners(GL_QUADS, faceCorners, w, h, d);
}

void drawBoxEdges(float w, float h, float d)
{
    drawCorners(GL_LINES, edgeCorners, w, h, d);
}

void drawShadedBoxFaces(float w, float h, float d, float red, float green, float blue)
{
    glBegin(GL_QUADS);
    for (std::size_t face = 0; face < faceBrightness.size(); ++face) {
        const float bright = faceBrightness[face];
        glColor4f(red * bright, green * bright, blue * bright, 1.0f);
        for (std::size_t corner = 4 * face; corner < 4 * face + 4; ++corner) {
            const Corner& c = faceCorners[corner];
            glVertex3f(c[0] ? w : 0.0f, c[1] ? h : 0.0f, c[2] ? d : 0.0f);
        }
    }
    glEnd();
}
