#include "PackingSolver.h"

#include "BuiltInPuzzle.h"
#include "ConsoleOutput.h"
#include "FaceAttachmentSearch.h"
#include "LowestCornerSearch.h"
#include "SolverThread.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// In 64 bits: extents of up to 1,000,000 make volumes of up to 10^18.
std::uint64_t volume(const Box& box)
{
    return std::uint64_t{box.width} * box.height * box.depth;
}

std::unique_ptr<SearchStrategy> makeStrategy(Strategy strategy, PackingSolver& solver, const Puzzle& puzzle)
{
    if (strategy == Strategy::LowestCorner) {
        return std::make_unique<LowestCornerSearch>(solver, puzzle);
    }
    return std::make_unique<FaceAttachmentSearch>(solver);
}

} // namespace

void pauseOneMillisecond(const PackingSolver&)
{
    // A plain 1 ms sleep wakes 50 to 100 µs late, and every accepted placement
    // pays for it: the pause is the pace of the whole search. So sleep until
    // shortly before the end and watch the clock for the rest, which costs
    // about a sixth of a core while the search runs.
    using Clock = std::chrono::steady_clock;
    constexpr auto pause = std::chrono::milliseconds(1);
    constexpr auto wakeUpMargin = std::chrono::microseconds(200);
    const auto end = Clock::now() + pause;
    std::this_thread::sleep_until(end - wakeUpMargin);
    while (Clock::now() < end) {
    }
}

PackingSolver::PackingSolver(std::ostream& console, PauseAction pause)
    : PackingSolver(console, std::move(pause), builtInPuzzle())
{
}

PackingSolver::PackingSolver(std::ostream& console, PauseAction pause, const Puzzle& puzzle, Strategy strategy,
    SearchGoal goal)
    : searchGoal(goal)
    , console(console)
    , pauseAction(std::move(pause))
{
    boxes.reserve(1 + puzzle.blocks.size());
    boxes.emplace_back(0, puzzle.container.width, puzzle.container.height, puzzle.container.depth);
    std::uint32_t id = 1;
    for (const BlockSize& size : puzzle.blocks) {
        Box& block = boxes.emplace_back(id++, size.width, size.height, size.depth);
        if (!puzzle.colours.empty()) {
            const BlockColour& colour = puzzle.colours[block.id - 1];
            block.red = colour.red;
            block.green = colour.green;
            block.blue = colour.blue;
        }
    }
    container = &boxes.front();
    for (auto block = boxes.begin() + 1; block != boxes.end(); ++block) {
        remaining.push_back(&*block);
    }
    placed.reserve(remaining.size());

    // A valid puzzle's blocks hold no more than its container: the total fits too.
    std::uint64_t blocksVolume = 0;
    for (const Box* block : remaining) {
        blocksVolume += volume(*block);
    }
    writeLine(console, containerVolumeLine(volume(*container)));
    writeLine(console, blocksVolumeLine(blocksVolume));
    this->strategy = makeStrategy(strategy, *this, puzzle);
}

PackingSolver::~PackingSolver()
{
    stop();
}

void PackingSolver::start()
{
    // A search runs once: a second start, or a start after the end, does nothing.
    if (running || finished || !mutex.IsOk()) {
        return;
    }
    running = true;
    thread = std::make_unique<SolverThread>(*this);
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
        // A joinable thread that never ran cannot be waited for; drop it, so
        // that stop() has nothing to wait on.
        thread.reset();
        finished = true;
    }
}

void PackingSolver::stop()
{
    running = false;
    // A cancel has already cleared `running`: the worker may still be unwinding.
    if (thread != nullptr) {
        thread->Wait();
        thread.reset();
    }
}

void PackingSolver::run()
{
    // A stop clears `running` before the walk gives up.
    exhausted = !solveUnderLock() && running;
    writeClosingLines(console);
    finished = true;
}

void PackingSolver::writeClosingLines(std::ostream& out) const
{
    writeLine(out, console::done);
    const auto roots = placementRoots();
    if (!roots.empty()) {
        writeLine(out, console::tableHeader);
        writeLine(out, console::tableRule);
        for (const Box* root : roots) {
            root->print(out);
        }
    }
}

bool PackingSolver::announceSuccess()
{
    writeLine(console, console::success);
    return true;
}

void PackingSolver::cancel()
{
    cancelled = true;
    running = false;
}

void PackingSolver::resetCounts()
{
    rejectedCount = 0;
    acceptedCount = 0;
    arrangementCount = 0;
    symmetryFixCount = 0;
}

void PackingSolver::beginWalk()
{
    resetCounts();
    running = true;
    // Paired with cancel(): a cancel that comes while the walk starts is not lost.
    if (cancelled) {
        running = false;
    }
}

bool PackingSolver::solveUnderLock()
{
    wxMutexLocker lock(mutex);
    return solve();
}

void PackingSolver::confineTo(std::size_t depth)
{
    scope = std::make_unique<Scope>();
    scope->depth = depth;
    scope->ordinals.assign(boxes.size(), 0);
}

std::vector<Subtree> PackingSolver::listSubtrees(std::size_t depth)
{
    depth = std::min(depth, boxes.size() - 1);
    if (depth == 0) {
        return {Subtree{}};
    }
    confineTo(depth);
    scope->listing = true;
    beginWalk();
    solveUnderLock();
    running = false;
    std::vector<Subtree> found = std::move(scope->found);
    scope.reset();
    return found;
}

SubtreeOutcome PackingSolver::searchSubtree(const std::vector<std::uint32_t>& path)
{
    if (!path.empty()) {
        confineTo(path.size());
        scope->path = path;
    }
    beginWalk();
    const bool solved = solveUnderLock();
    // The whole tree is walked to its end unless the walk was cancelled.
    bool exhausted = running;
    running = false;
    if (scope != nullptr) {
        exhausted = scope->exhausted;
        if (exhausted) {
            rejectedCount = scope->walked.rejected;
            acceptedCount = scope->walked.accepted;
            arrangementCount = scope->walked.arrangements;
            symmetryFixCount = scope->walked.symmetryFixes;
        }
        scope.reset();
    }
    if (solved) {
        return SubtreeOutcome::Solved;
    }
    return exhausted ? SubtreeOutcome::Exhausted : SubtreeOutcome::Cancelled;
}

bool PackingSolver::descend()
{
    return scope == nullptr ? solve() : descendWithinScope();
}

// Above the scope's depth the walk follows its path only (or, when listing,
// every branch); the placement that reaches the depth is a subtree's root.
bool PackingSolver::descendWithinScope()
{
    Scope& within = *scope;
    const std::size_t depth = placed.size() - 1;
    if (depth >= within.depth) {
        return solve();
    }
    const std::uint32_t ordinal = within.ordinals[depth]++;
    if (!within.listing && ordinal != within.path[depth]) {
        return false;
    }
    if (depth + 1 < within.depth) {
        within.ordinals[depth + 1] = 0;
        return solve();
    }
    if (within.listing) {
        std::vector<std::uint32_t> path(within.ordinals.begin(), within.ordinals.begin() + depth + 1);
        for (std::uint32_t& step : path) {
            --step;
        }
        within.found.push_back({std::move(path), counts()});
        return false;
    }
    resetCounts();
    if (solve()) {
        return true;
    }
    // A walk cut short by a cancel has not shown that the subtree holds nothing.
    within.exhausted = running;
    // The rest of the tree lies outside the subtree.
    within.walked = counts();
    running = false;
    return false;
}

void PackingSolver::pause()
{
    mutex.Unlock();
    pauseAction(*this);
    while (readersWaiting.load() != 0) {
        std::this_thread::yield();
    }
    mutex.Lock();
}
