// What the view shows on a display without OpenGL: a plain explanation, and
// the count in the status bar as usual.

#include "PackingCanvas.h"

#include <wx/dc.h>

void PackingCanvas::showWithoutOpenGL(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(204, 204, 204)));
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    const wxString message = "OpenGL is not available on this display,\n"
                             "so the search cannot be shown.\n"
                             "The search goes on: the status bar counts its progress.";
    const wxSize client = GetClientSize();
    dc.DrawLabel(message, wxRect(0, 0, client.x, client.y), wxALIGN_CENTRE);
    showStatus(searchSnapshot());
}
