#pragma once

#include <wx/frame.h>

class PackingCanvas;
class wxMenuBar;

// The main window: the live view, the File, Search and View menus, and a
// status bar with the count and, on request, where the search stands.
class MainFrame : public wxFrame {
public:
    static constexpr int exitCommandId = 1;

    MainFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    ~MainFrame() override;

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
    void OnUpdateSearchCommand(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);
    void stopAndClose();

    PackingCanvas* canvas;
    // Owned by the frame once attached, when the frame is first shown.
    wxMenuBar* menus;

    wxDECLARE_EVENT_TABLE();
};
