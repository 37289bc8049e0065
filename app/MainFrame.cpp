#include "MainFrame.h"

#include "PackingCanvas.h"

#include <wx/menu.h>

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(MainFrame::exitCommandId, MainFrame::OnExit)
    EVT_CLOSE(MainFrame::OnExit)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size)
    , canvas(new PackingCanvas(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "GLCanvas"))
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(exitCommandId, "E&xit");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    SetMenuBar(menuBar);

    CreateStatusBar(1, wxSTB_SIZEGRIP, 0);
    SetStatusText("Starting ...");
    canvas->showCountIn(GetStatusBar());
}

void MainFrame::OnExit(wxCommandEvent&)
{
    stopAndClose();
}

// A close request is never refused: the search is stopped and the window goes.
void MainFrame::OnExit(wxCloseEvent&)
{
    stopAndClose();
}

void MainFrame::stopAndClose()
{
    canvas->stopSearch();
    Destroy();
}
