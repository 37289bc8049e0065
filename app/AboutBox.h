#pragma once

#include <wx/aboutdlg.h>

class wxWindow;

// What Help, About Tessoly says: name, version, what the program does, licence.
wxAboutDialogInfo aboutTessoly();

void showAboutBox(wxWindow* parent);
