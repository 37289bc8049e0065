/*
 * Lays the rows of keyChart() out as a two-column grid, with the mouse's line and an OK button
 * below. The grid fills row by row, so each key text must be added just before its action.
 */
#include "KeysDialog.h"

#include "KeyBindings.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

KeysDialog::KeysDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Keys")
{
    auto* chart = new wxFlexGridSizer(2, wxSize(FromDIP(24), FromDIP(4)));
    for (const KeyChartRow& row : keyChart()) {
        chart->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(row.keys)));
        chart->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(row.action)));
    }
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(chart, wxSizerFlags().Border(wxALL, FromDIP(12)));
    layout->Add(new wxStaticText(this, wxID_ANY, mouseControls),
        wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12)));
    layout->Add(CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Expand().Border(wxALL, FromDIP(8)));
    SetSizerAndFit(layout);
    // Comes last because centring needs the final size, which the fitting sets.
    CentreOnParent();
}
