#pragma once

#include <wx/frame.h>

class PackingCanvas;

// The main window: the live view, a File menu with Exit, and a status bar.
class MainFrame : public wxFrame {
public:
    static constexpr int exitCommandId = 1;

    MainFrame(const wxString& title, const wxPoint& position, const wxSize& size);

    PackingCanvas* view() const { return canvas; }

private:
    void OnExit(wxCommandEvent& event);
    void OnExit(wxCloseEvent& event);
    void stopAndClose();

    PackingCanvas* canvas;

    wxDECLARE_EVENT_TABLE();
};
