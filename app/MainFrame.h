#pragma once

#include <wx/frame.h>

class PackingCanvas;
class wxDialog;

// The main window: the live view, the File, Search, View and Help menus, and a
// status bar with the count and, on request, where the search stands.
class MainFrame : public wxFrame {
public:
    static constexpr int exitCommandId = 1;

    MainFrame(const wxString& title, const wxPoint& position, const wxSize& size);

    PackingCanvas* view() const { return canvas; }
    // Adds or removes the status bar's second field.
    void showProgress(bool show);

private:
    void OnExit(wxCommandEvent& event);
    void OnExit(wxCloseEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnStep(wxCommandEvent& event);
    void OnSpeed(wxCommandEvent& event);
    void OnViewCommand(wxCommandEvent& event);
    void OnShowProgress(wxCommandEvent& event);
    void OnShowKeys(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnUpdateSearchCommand(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void stopAndClose();

    PackingCanvas* canvas;
    wxDialog* keysDialog = nullptr; // made on first use, a child of the frame

    wxDECLARE_EVENT_TABLE();
};
