#pragma once

#include "BuiltInPuzzle.h"

#include <wx/app.h>

class PackingApp : public wxApp {
public:
    // The main window searches `puzzle` first.
    explicit PackingApp(Puzzle puzzle = builtInPuzzle());

    // Opens the main window; the search is already running when it shows.
    // The toolkit's own command-line options are deliberately not parsed.
    bool OnInit() override;
    // The main loop's own result, or 128 plus the signal that closed the window.
    int OnRun() override;

private:
    // Run from the main loop, not in the signal handler itself.
    static void OnStopSignal(int signal);
    void closeForSignal(int signal);

    int stopSignal = 0;
    Puzzle firstPuzzle;
};
