#include "CommandLine.h"
#include "PackingApp.h"

#include <utility>

// The command line is answered before the toolkit, and with it the display,
// starts: --help, --version, an unknown option and a refused puzzle file end
// the program before any window.
int main(int argc, char** argv)
{
    CommandLineAnswer answer = answerCommandLine(argc, argv, stdout, stderr);
    if (answer.exitStatus) {
        return *answer.exitStatus;
    }
    wxDISABLE_DEBUG_SUPPORT();
    // As the toolkit's own application macros do: a program built against
    // another build of the toolkit ends here with the toolkit's message.
    wxApp::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tessoly");
    wxApp::SetInstance(new PackingApp(std::move(answer.puzzle)));
    return wxEntry(argc, argv);
}
