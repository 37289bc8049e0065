#pragma once

#include "Box.h"

#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

class PackingSolver;
class SolverThread;

// What the worker does after each accepted placement while the lock is free,
// so that the display can draw the state between two placements. It runs on
// the worker, which alone changes the solver, so it may read the solver freely.
using PauseAction = std::function<void(const PackingSolver&)>;

// The worker's usual pause of one millisecond.
void pauseOneMillisecond(const PackingSolver&);

// The built-in puzzle and its exhaustive backtracking search, run on a worker
// thread. The worker holds `mutex` for the whole search except during the
// pause after each accepted placement; other threads read the state only
// through `inspect`, which takes the lock.
class PackingSolver {
public:
    explicit PackingSolver(std::ostream& console = std::cerr, PauseAction pause = pauseOneMillisecond);
    ~PackingSolver();
    PackingSolver(const PackingSolver&) = delete;
    PackingSolver& operator=(const PackingSolver&) = delete;

    // Starts the worker; a second call, or one after the search has ended, does nothing.
    void start();
    // Makes the search give up and waits until the worker has ended. Must not
    // be called while holding the lock: the worker needs it to unwind.
    void stop();
    // True once the worker's search has ended by itself or after `stop`.
    bool hasFinished() const { return finished; }

    // Draws the container and the placement tree under the lock and returns
    // the rejected count of the same moment. Defined by the view.
    std::uint32_t draw();

    // Runs `visit(*this)` under the lock, i.e. on the state between two
    // placements, and returns the rejected count of that moment.
    template <typename Visit>
    std::uint32_t inspect(Visit&& visit)
    {
        wxMutexLocker lock(mutex);
        visit(static_cast<const PackingSolver&>(*this));
        return rejectedCount;
    }

    // Read access for `inspect`, for the pause action on the worker, and for
    // anyone once the worker has ended.
    const Box& containerBox() const { return *container; }
    const std::vector<Box*>& remainingBlocks() const { return remaining; }
    const std::vector<Box*>& placedBlocks() const { return placed; }
    const Box* placementRoot() const { return root; }
    std::uint32_t rejectedPlacements() const { return rejectedCount; }

private:
    friend class PackingSolverTestAccess;
    friend class SolverThread;

    // The worker's body: the whole search, then the closing console lines.
    void run();
    bool solve();
    bool tryAttach(Box& node, Box& block);
    bool tryOrientations(Box& block);
    bool fits() const;
    void pause();
    void writeClosingLines();

    wxMutex mutex;
    std::atomic<bool> running{false};
    std::unique_ptr<SolverThread> thread;
    Box* container;
    std::vector<Box*> remaining;
    std::vector<Box*> placed;
    Box* root = nullptr;
    std::uint32_t rejectedCount = 0;

    std::ostream& console;
    PauseAction pauseAction;
    std::atomic<bool> finished{false};
    // The container and the nine blocks, side by side; never reallocated.
    std::vector<Box> boxes;
};
