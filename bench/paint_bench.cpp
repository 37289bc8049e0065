// Responsiveness of the live view: on the real window, for a stretch of
// seconds, every 10 ms a complete frame is drawn and shown as a paint does
// (timed whole), then the scene is drawn once more the way the frame draws it,
// timing the wait for the solver lock and the drawing done under it.
// With "full" after the seconds the search runs at full speed, without any
// rest after a placement. Run it on a display, e.g. with bench/run-paint-bench.

#include "MainFrame.h"
#include "PackingApp.h"
#include "PackingCanvas.h"
#include "SceneDrawing.h"

#include <wx/statusbr.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

void report(const char* what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[static_cast<std::size_t>(q * (samples.size() - 1))]; };
    std::printf("%-22s %8zu %10.1f %10.1f %10.1f\n", what, samples.size(), at(0.5), at(0.99), samples.back());
}

void pumpUntil(const std::function<bool()>& done)
{
    while (!done()) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const bool fullSpeed = argc > 2 && std::string(argv[2]) == "full";
    wxApp::SetInstance(new PackingApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    auto* frame = static_cast<MainFrame*>(wxTheApp->GetTopWindow());
    PackingCanvas* canvas = frame->view();
    if (fullSpeed) {
        canvas->searchPace().setSpeed(SearchSpeed::Full);
    }
    pumpUntil([frame] { return frame->GetStatusBar()->GetStatusText(0) != "Starting ..."; });

    std::vector<double> frameTimes, lockWaits, drawingUnderLock;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    for (auto tick = Clock::now(); tick < end; tick += std::chrono::milliseconds(10)) {
        const auto frameStart = Clock::now();
        canvas->drawFrame();
        canvas->SwapBuffers();
        frameTimes.push_back(microseconds(Clock::now() - frameStart));

        // The scene once more, as render() draws it: after the cleared frame is
        // finished, under the lock, timed from asking for the lock.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        Clock::time_point asked = Clock::now(), locked, drawn;
        canvas->packingSolver().inspect([&](const PackingSolver& state) {
            locked = Clock::now();
            drawScene(state);
            drawn = Clock::now();
        });
        lockWaits.push_back(microseconds(locked - asked));
        drawingUnderLock.push_back(microseconds(drawn - locked));

        wxTheApp->Yield(true);
        std::this_thread::sleep_until(tick + std::chrono::milliseconds(10));
    }

    std::printf("search speed: %s; frames drawn per second: %.1f\n", fullSpeed ? "full" : "1 ms per placement",
        static_cast<double>(frameTimes.size()) / seconds);
    std::printf("%-22s %8s %10s %10s %10s\n", "per paint (µs)", "samples", "median", "p99", "max");
    report("frame time", frameTimes);
    report("wait for the lock", lockWaits);
    report("drawing under the lock", drawingUnderLock);

    frame->Close(true);
    pumpUntil([] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.empty();
    });
    wxEntryCleanup();
    return 0;
}
