#include "PackingApp.h"

#include "LostDisplay.h"
#include "MainFrame.h"
#include "StopSignals.h"

#include <csignal>
#include <utility>

namespace {

// The tests run the same application object without the program's main().
PackingApp& theApp()
{
    return *static_cast<PackingApp*>(wxApp::GetInstance());
}

bool ignoredAtStart(int signal)
{
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

PackingApp::PackingApp(Puzzle puzzle)
    : firstPuzzle(std::move(puzzle))
{
}

bool PackingApp::OnInit()
{
    // A stop signal closes the window like a close request; one that was
    // ignored when the program started (nohup) stays ignored.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (!ignoredAtStart(signal)) {
            SetSignalHandler(signal, OnStopSignal);
            endOnSecondSignal(signal);
        }
    }
    endOnLostDisplay();

    auto* frame = new MainFrame(firstPuzzle, wxDefaultPosition, wxSize(600, 500));
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int PackingApp::OnRun()
{
    const int status = wxApp::OnRun();
    return stopSignal != 0 ? 128 + stopSignal : status;
}

void PackingApp::OnStopSignal(int signal)
{
    theApp().closeForSignal(signal);
}

void PackingApp::closeForSignal(int signal)
{
    if (stopSignal == 0) {
        stopSignal = signal;
    }
    // Should the orderly close ever hang, the same signal again ends the
    // program at once: endOnSecondSignal has already restored its default.
    if (wxWindow* frame = GetTopWindow()) {
        frame->Close(true);
    }
}
