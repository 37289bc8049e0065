#include "CommandLine.h"
#include "PackingApp.h"

#include <utility>

// The puzzle file is read before the toolkit starts: a refused one ends the
// program before any window, even without a display.
int main(int argc, char** argv)
{
    std::optional<Puzzle> puzzle = startingPuzzle(argc, argv);
    if (!puzzle) {
        return 2;
    }
    // As the toolkit's own main() would: no assertion dialogs in a release build.
    wxDISABLE_DEBUG_SUPPORT();
    wxApp::SetInstance(new PackingApp(std::move(*puzzle)));
    return wxEntry(argc, argv);
}
