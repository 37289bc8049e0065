/*
 * Draws the history with fixed-function OpenGL in a unit square stretched over a viewport at the
 * window's lower left. The attributes it changes and both matrices are saved first and put back at
 * the end, so the scene's own set-up survives.
 */
#include "DepthStrip.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int stripLogicalHeight = 56;
// The line keeps off the strip's edges by this share of its height.
constexpr double margin = 0.12;

void stripBackground()
{
    glColor4f(0.97f, 0.97f, 0.97f, 1.0f);
    glRectd(0.0, 0.0, 1.0, 1.0);
    glColor4f(0.45f, 0.45f, 0.45f, 1.0f);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    glVertex2d(0.0, 1.0);
    glVertex2d(1.0, 1.0);
    glEnd();
}

} // namespace

int depthStripHeight(double contentScale)
{
    return static_cast<int>(std::lround(stripLogicalHeight * contentScale));
}

void drawDepthStrip(const DepthHistory& history, DepthHistory::Clock::time_point now, int width, int height)
{
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    stripBackground();
    // With zero blocks the share would divide by zero, so only the background is drawn.
    if (history.blocks() > 0) {
        const double span = std::chrono::duration<double>(DepthHistory::span).count();
        glColor4f(0.1f, 0.25f, 0.7f, 1.0f);
        glLineWidth(2.0f);
        glBegin(GL_LINE_STRIP);
        for (const DepthHistory::Sample& sample : history.samples()) {
            const double age = std::chrono::duration<double>(now - sample.at).count();
            const double share = static_cast<double>(sample.placed) / static_cast<double>(history.blocks());
            // A sample 2.5 s old in the 10 s span lands at x = 0.75; half the blocks placed gives
            // y = 0.12 + 0.76 * 0.5 = 0.5.
            glVertex2d(1.0 - age / span, margin + (1.0 - 2.0 * margin) * share);
        }
        glEnd();
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The attributes pushed above leave out the matrix mode, so it is set by hand.
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
