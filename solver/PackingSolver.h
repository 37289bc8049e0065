#pragma once

#include "Box.h"
#include "Puzzle.h"
#include "SearchStrategy.h"

#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <span>
#include <vector>

class PackingSolver;
class SolverThread;

// What the worker does after each accepted placement while the lock is free,
// so that the display can draw the state between two placements. It runs on
// the worker, which alone changes the solver, so it may read the solver freely.
// An empty action means nobody watches: the searching thread then keeps the
// lock for the whole walk, and nothing may inspect the solver until it ends.
using PauseAction = std::function<void(const PackingSolver&)>;

// The worker's usual pause of one millisecond.
void pauseOneMillisecond(const PackingSolver&);

// Placements the search has tried, in 64 bits: they never wrap. A search
// that counts every arrangement also counts those it completed and, for each,
// the symmetries of the container that map it onto itself: by Burnside's
// lemma, their sum divided by the number of symmetries is the number of
// arrangements that differ other than by a turn or a reflection.
struct SearchCounts {
    std::uint64_t rejected = 0;
    std::uint64_t accepted = 0;
    std::uint64_t arrangements = 0;
    std::uint64_t symmetryFixes = 0;

    SearchCounts& operator+=(const SearchCounts& other)
    {
        rejected += other.rejected;
        accepted += other.accepted;
        arrangements += other.arrangements;
        symmetryFixes += other.symmetryFixes;
        return *this;
    }
    bool operator==(const SearchCounts&) const = default;
};

// What a display shows of the search besides the picture, read under the
// lock together with it.
struct SearchSnapshot {
    SearchCounts counts;
    std::size_t placed = 0;
    std::size_t blocks = 0;
};

// One subtree of the search tree: the accepted placement at each depth that
// leads to it, as its ordinal among the placements accepted at that depth
// under the same parent, and what the whole search has counted on reaching it.
// The empty path is the whole tree.
struct Subtree {
    std::vector<std::uint32_t> path;
    SearchCounts before;
};

enum class SubtreeOutcome { Solved, Exhausted, Cancelled };

// What a search is after: the first arrangement, or every one of them counted.
enum class SearchGoal { FirstArrangement, EveryArrangement };

// A puzzle (the built-in one unless given) and its exhaustive backtracking
// search, run on a worker thread or, one subtree at a time, on the caller's.
// The strategy chooses the placements; the solver keeps what every strategy
// shares: the blocks, the counts, the pause after each accepted placement,
// the cut into subtrees and the console. The searching thread holds `mutex`
// for the whole search except during that pause; other threads read the
// state only through `inspect`, which takes the lock.
class PackingSolver {
public:
    explicit PackingSolver(std::ostream& console = std::cerr, PauseAction pause = pauseOneMillisecond);
    // Counting every arrangement is for the lowest-empty-corner strategy, which
    // reaches each of them exactly once.
    PackingSolver(std::ostream& console, PauseAction pause, const Puzzle& puzzle,
        Strategy strategy = Strategy::FaceAttachment, SearchGoal goal = SearchGoal::FirstArrangement);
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
    // True once the worker's search has walked its whole tree without an
    // arrangement: it ended by itself, not after `stop`.
    bool wasExhausted() const { return exhausted; }

    // The subtrees rooted at `depth` (at most the number of blocks), in the
    // order the search walks them, found on the calling thread without
    // walking them.
    std::vector<Subtree> listSubtrees(std::size_t depth);
    // Walks the subtree at `path` on the calling thread, the same way the
    // whole search walks it; `counts()` then holds the subtree's own counts.
    // A solved subtree keeps its arrangement for `writeClosingLines`.
    SubtreeOutcome searchSubtree(const std::vector<std::uint32_t>& path);
    // From any thread: the current walk gives up, and so does every later one.
    void cancel();

    // The closing lines of a search: "SOLVER DONE", then the arrangement if there is one.
    void writeClosingLines(std::ostream& out) const;

    // Draws the container and the placement tree under the lock and returns
    // the counts of the same moment. Defined by the view.
    SearchSnapshot draw();

    // Runs `visit(*this)` under the lock, i.e. on the state between two
    // placements, and returns the rejected count of that moment.
    template <typename Visit>
    std::uint32_t inspect(Visit&& visit)
    {
        ++readersWaiting;
        wxMutexLocker lock(mutex);
        --readersWaiting;
        visit(static_cast<const PackingSolver&>(*this));
        return rejectedPlacements();
    }

    // Read access for `inspect`, for the pause action on the worker, and for
    // anyone once the worker has ended.
    const Box& containerBox() const { return *container; }
    const std::vector<Box*>& remainingBlocks() const { return remaining; }
    const std::vector<Box*>& placedBlocks() const { return placed; }
    // The placed blocks as the view draws them and the table lists them: each
    // root with its subtree. Empty when nothing is placed.
    std::span<Box* const> placementRoots() const { return strategy->roots(); }
    const Box* placementRoot() const
    {
        const auto roots = placementRoots();
        return roots.empty() ? nullptr : roots.front();
    }
    // The rejected count in 32 bits: it wraps to 0 after 4294967295.
    std::uint32_t rejectedPlacements() const { return static_cast<std::uint32_t>(rejectedCount); }
    SearchCounts counts() const { return {rejectedCount, acceptedCount, arrangementCount, symmetryFixCount}; }
    SearchSnapshot snapshot() const { return {counts(), placed.size(), boxes.size() - 1}; }

private:
    friend class PackingSolverTestAccess;
    friend class SolverThread;
    // The strategies work on the lists of remaining and placed blocks
    // directly, on the searching thread under the lock, and through these.
    friend class FaceAttachmentSearch;
    friend class LowestCornerSearch;

    bool searching() const { return running; }
    void countRejected() { ++rejectedCount; }
    // The last placed block stands: pause (unless nobody watches), then
    // search on below it.
    bool placementAccepted()
    {
        ++acceptedCount;
        if (pauseAction) {
            pause();
        }
        return descend();
    }
    // Every block is placed, and the first arrangement was the goal: "SUCCESS!".
    bool announceSuccess();
    // Every block is placed, and every arrangement is counted.
    void countArrangement(std::uint64_t symmetryFixes)
    {
        ++arrangementCount;
        symmetryFixCount += symmetryFixes;
    }
    SearchGoal goal() const { return searchGoal; }

    // The worker's body: the whole search, then the closing console lines.
    void run();
    bool solveUnderLock();
    void confineTo(std::size_t depth);
    bool solve() { return strategy->solve(); }
    bool descend();
    bool descendWithinScope();
    void pause();
    void beginWalk();
    void resetCounts();

    wxMutex mutex;
    // Threads waiting in `inspect`: the lock is not fair, so a worker that
    // pauses without sleeping hands it to them before it takes it back.
    std::atomic<int> readersWaiting{0};
    std::atomic<bool> running{false};
    std::atomic<bool> cancelled{false};
    std::unique_ptr<SolverThread> thread;
    Box* container;
    std::vector<Box*> remaining;
    std::vector<Box*> placed;
    std::uint64_t rejectedCount = 0;
    std::uint64_t acceptedCount = 0;
    std::uint64_t arrangementCount = 0;
    std::uint64_t symmetryFixCount = 0;
    const SearchGoal searchGoal;

    // Where the walk is confined to part of the tree; the whole search has no scope.
    struct Scope {
        std::size_t depth = 0;
        bool listing = false;
        std::vector<std::uint32_t> path;
        std::vector<std::uint32_t> ordinals;
        std::vector<Subtree> found;
        bool exhausted = false;
        // The subtree's counts when it was exhausted: unwinding above it tries more placements.
        SearchCounts walked;
    };
    std::unique_ptr<Scope> scope;

    std::ostream& console;
    PauseAction pauseAction;
    std::atomic<bool> finished{false};
    std::atomic<bool> exhausted{false};
    // The container and the blocks, side by side; never reallocated.
    std::vector<Box> boxes;
    // Made last: it may keep references to the blocks.
    std::unique_ptr<SearchStrategy> strategy;
};
