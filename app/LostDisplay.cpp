#include "LostDisplay.h"

#include "PackingCanvas.h"

#include <X11/Xlib.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

std::chrono::milliseconds longestStopWait{0};

// A stop that may never end, run on a thread of its own so that it can be waited for with a limit.
struct StopInProgress {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void stopWithinLimit(PackingCanvas& view)
{
    auto stop = std::make_shared<StopInProgress>();
    std::thread([stop, &view] {
        view.stopSearch();
        std::lock_guard lock(stop->mutex);
        stop->done = true;
        stop->ended.notify_all();
    }).detach();
    std::unique_lock lock(stop->mutex);
    stop->ended.wait_for(lock, longestStopWait, [&stop] { return stop->done; });
}

// Xlib ends the process when this returns, and nothing of the toolkit can run
// any more: say which display went, stop the search, and leave.
int onLostDisplay(Display* display)
{
    std::fprintf(stderr, "tessoly: lost the connection to the display %s\n", DisplayString(display));
    std::fflush(stderr);
    // Only the GUI thread makes and destroys the view, and it is here now.
    if (PackingCanvas* view = PackingCanvas::liveView()) {
        stopWithinLimit(*view);
    }
    _exit(1);
}

} // namespace

void endOnLostDisplay(std::chrono::milliseconds stopWait)
{
    longestStopWait = stopWait;
    XSetIOErrorHandler(onLostDisplay);
}
