#include "PackingApp.h"

#include "MainFrame.h"

bool PackingApp::OnInit()
{
    auto* frame = new MainFrame("Tessoly", wxDefaultPosition, wxSize(600, 500));
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
