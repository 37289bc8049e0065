#pragma once

#include <wx/dialog.h>

// Help, Keys: every key the window takes and what it does, two columns made
// from the one table of key bindings.
class KeysDialog : public wxDialog {
public:
    explicit KeysDialog(wxWindow* parent);
};
