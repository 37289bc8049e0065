// Responsiveness of the live view: on the real window, for a stretch of
// seconds, every 10 ms a complete frame is drawn and shown as a paint does
// (timed whole), then the scene is drawn once more the way the frame draws it,
// timing the wait for the solver lock and the drawing done under it.
// With "full" after the seconds the search runs at full speed, without any
// rest after a placement; with "options" every View option is on; with
// "compare" the seconds alternate between every option off and every one on,
// and each is reported apart. Run it on a display, e.g. with bench/run-paint-bench.

#include "MainFrame.h"
#include "PackingApp.h"
#include "PackingCanvas.h"
#include "SceneCopy.h"
#include "SceneDrawing.h"
#include "StyledScene.h"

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

// Every option on: the newest block marked, shaded, exploded by half, sliced
// at half the container's height, and the depth strip.
ViewOptions everyOption(const PackingCanvas& canvas)
{
    ViewOptions options;
    options.lastMove = true;
    options.shading = true;
    options.explode = 0.5;
    options.sliceTop = canvas.searchedPuzzle().container.height / 2;
    options.depthStrip = true;
    return options;
}

struct PaintTimes {
    std::vector<double> frames, lockWaits, drawingUnderLock;

    void report(const char* title, int seconds) const
    {
        std::printf("%s; frames drawn per second: %.1f\n", title, static_cast<double>(frames.size()) / seconds);
        std::printf("%-22s %8s %10s %10s %10s\n", "per paint (µs)", "samples", "median", "p99", "max");
        ::report("frame time", frames);
        ::report("wait for the lock", lockWaits);
        ::report("drawing under the lock", drawingUnderLock);
    }
};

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
    const auto given = [argc, argv](const char* word) {
        return std::find(argv + std::min(argc, 2), argv + argc, std::string(word)) != argv + argc;
    };
    const bool fullSpeed = given("full");
    const bool compare = given("compare");
    const bool options = given("options");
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

    // [0]: every option off, [1]: every option on.
    PaintTimes times[2];
    SceneCopy copy;
    bool optionsShown = false;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    for (auto tick = start; tick < end; tick += std::chrono::milliseconds(10)) {
        const bool on = compare ? std::chrono::duration_cast<std::chrono::seconds>(tick - start).count() % 2 == 1
                                : options;
        if (on != optionsShown || tick == start) {
            canvas->setViewOptions(on ? everyOption(*canvas) : ViewOptions{});
            optionsShown = on;
        }
        PaintTimes& into = times[on ? 1 : 0];
        const auto frameStart = Clock::now();
        canvas->drawFrame();
        canvas->SwapBuffers();
        into.frames.push_back(microseconds(Clock::now() - frameStart));

        // The scene once more, as render() draws it under the lock: after the
        // cleared frame is finished, timed from asking for the lock.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        Clock::time_point asked = Clock::now(), locked, drawn;
        canvas->packingSolver().inspect([&](const PackingSolver& state) {
            locked = Clock::now();
            if (on) {
                copy.copyFrom(state);
                drawStyledScene(copy, canvas->viewOptions(), LastMove{});
            } else {
                drawScene(state);
            }
            drawn = Clock::now();
        });
        into.lockWaits.push_back(microseconds(locked - asked));
        into.drawingUnderLock.push_back(microseconds(drawn - locked));

        wxTheApp->Yield(true);
        std::this_thread::sleep_until(tick + std::chrono::milliseconds(10));
    }

    const std::string speed = std::string("search speed: ") + (fullSpeed ? "full" : "1 ms per placement");
    if (compare) {
        times[0].report((speed + ", every option off (alternate seconds)").c_str(), seconds / 2);
        times[1].report((speed + ", every option on (alternate seconds)").c_str(), seconds - seconds / 2);
    } else {
        times[options ? 1 : 0].report((speed + (options ? ", every option on" : "")).c_str(), seconds);
    }

    frame->Close(true);
    pumpUntil([] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.empty();
    });
    wxEntryCleanup();
    return 0;
}
