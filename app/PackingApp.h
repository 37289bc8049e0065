#pragma once

#include <wx/app.h>

class PackingApp : public wxApp {
public:
    // Opens the main window; the search is already running when it shows.
    // The toolkit's own command-line options are deliberately not parsed.
    bool OnInit() override;
};
