/*
 * Gathers the About box's contents in one function, so that they can be built without a parent
 * window, and shows them from another.
 */
#include "AboutBox.h"

#include "LicenceText.h"
#include "Version.h"

wxAboutDialogInfo aboutTessoly()
{
    wxAboutDialogInfo info;
    info.SetName("Tessoly");
    info.SetVersion(programVersion);
    info.SetDescription("Watch a backtracking search pack blocks into a box.");
    info.SetCopyright(wxString::FromUTF8("Copyright \u00a9 2026 The Tessoly authors"));
    info.SetLicence(licenceText);
    return info;
}

void showAboutBox(wxWindow* parent)
{
    wxAboutBox(aboutTessoly(), parent);
}
