#pragma once

#include "PackingSolver.h"
#include "Trackball.h"

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <memory>

class wxDC;
class wxStatusBar;

// The OpenGL view of the live search. It owns the solver and a 10 ms refresh
// timer; dragging with any mouse button turns the scene like a trackball.
class PackingCanvas : public wxGLCanvas {
public:
    static constexpr int refreshTimerId = 1001;
    static constexpr int refreshPeriodMs = 10;

    PackingCanvas(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
        const wxString& name);
    ~PackingCanvas() override;

    PackingSolver& packingSolver() { return *solver; }
    // Ends the search for good and waits for its worker.
    void stopSearch();
    // Every frame from now on shows the rejected count in field 0 of `bar`.
    void showCountIn(wxStatusBar* bar) { statusBar = bar; }
    const Quaternion& sceneOrientation() const { return orientation; }

    // Draws one complete frame into the back buffer, without showing it.
    // False when there is nothing to draw into.
    bool drawFrame();

private:
    // Frame drawing.
    void initGL();
    void setupProjection();
    void render();
    bool makeCurrent();
    void showCount(std::uint32_t rejected);
    void showWithoutOpenGL(wxDC& dc);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);

    std::unique_ptr<wxGLContext> context;
    bool glInitialised = false;
    int lastX = -1;
    int lastY = -1;
    Quaternion orientation;
    // Destroyed in reverse order: the timer stops first, then the solver stops
    // its worker and goes.
    std::unique_ptr<PackingSolver> solver;
    std::unique_ptr<wxTimer> timer;
    wxStatusBar* statusBar = nullptr;

    wxDECLARE_EVENT_TABLE();
};
