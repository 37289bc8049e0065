#include "PackingApp.h"

#include "MainFrame.h"
#include "PackingCanvas.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

// The tests run the same application object without the program's main().
PackingApp& theApp()
{
    return *static_cast<PackingApp*>(wxApp::GetInstance());
}

// Xlib ends the process when this returns, and nothing of the toolkit can run
// any more: say which display went, stop the search, and leave.
int onLostDisplay(Display* display)
{
    std::fprintf(stderr, "tessoly: lost the connection to the display %s\n", DisplayString(display));
    std::fflush(stderr);
    theApp().stopSearch();
    _exit(1);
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
        }
    }
    XSetIOErrorHandler(onLostDisplay);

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

void PackingApp::stopSearch()
{
    if (auto* frame = dynamic_cast<MainFrame*>(GetTopWindow())) {
        frame->view()->stopSearch();
    }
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
    // program at once. (Not from here: the toolkit is walking its handlers.)
    CallAfter([this, signal] { SetSignalHandler(signal, SIG_DFL); });
    if (wxWindow* frame = GetTopWindow()) {
        frame->Close(true);
    }
}
