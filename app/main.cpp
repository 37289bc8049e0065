#include "CommandLine.h"
#include "PackingApp.h"

wxIMPLEMENT_APP_NO_MAIN(PackingApp);

// The toolkit's own main, with the command line answered before the toolkit
// (and with it the display) is started.
int main(int argc, char** argv)
{
    if (const auto status = answerCommandLine(argc, argv, stdout, stderr)) {
        return *status;
    }
    wxDISABLE_DEBUG_SUPPORT();
    return wxEntry(argc, argv);
}
