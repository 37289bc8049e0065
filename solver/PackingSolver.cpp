#include "PackingSolver.h"

#include "BuiltInPuzzle.h"
#include "ConsoleOutput.h"
#include "SolverThread.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

std::uint32_t volume(const Box& box)
{
    return box.width * box.height * box.depth;
}

// After the trial in step k of six, the block is turned by swapping two of its
// extents; after step 5 it is back in the orientation it started with.
void turn(Box& block, unsigned step)
{
    switch (step % 3) {
    case 0:
        std::swap(block.width, block.height);
        break;
    case 1:
        std::swap(block.height, block.depth);
        break;
    default:
        std::swap(block.width, block.depth);
        break;
    }
}

constexpr unsigned orientationCount = 6;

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

PackingSolver::PackingSolver(std::ostream& console, PauseAction pause, const Puzzle& puzzle)
    : console(console)
    , pauseAction(std::move(pause))
{
    boxes.reserve(1 + puzzle.blocks.size());
    boxes.emplace_back(0, puzzle.container.width, puzzle.container.height, puzzle.container.depth);
    std::uint32_t id = 1;
    for (const BlockSize& size : puzzle.blocks) {
        boxes.emplace_back(id++, size.width, size.height, size.depth);
    }
    container = &boxes.front();
    for (auto block = boxes.begin() + 1; block != boxes.end(); ++block) {
        remaining.push_back(&*block);
    }
    placed.reserve(remaining.size());

    std::uint32_t blocksVolume = 0;
    for (const Box* block : remaining) {
        blocksVolume += volume(*block);
    }
    writeLine(console, containerVolumeLine(volume(*container)));
    writeLine(console, blocksVolumeLine(blocksVolume));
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
    solveUnderLock();
    writeClosingLines(console);
    finished = true;
}

void PackingSolver::writeClosingLines(std::ostream& out) const
{
    writeLine(out, console::done);
    if (root != nullptr) {
        writeLine(out, console::tableHeader);
        writeLine(out, console::tableRule);
        root->print(out);
    }
}

void PackingSolver::cancel()
{
    cancelled = true;
    running = false;
}

void PackingSolver::beginWalk()
{
    rejectedCount = 0;
    acceptedCount = 0;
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
        }
        scope.reset();
    }
    if (solved) {
        return SubtreeOutcome::Solved;
    }
    return exhausted ? SubtreeOutcome::Exhausted : SubtreeOutcome::Cancelled;
}

bool PackingSolver::solve()
{
    if (!running) {
        return false;
    }
    if (remaining.empty()) {
        writeLine(console, console::success);
        return true;
    }
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        Box* block = remaining[i];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        placed.push_back(block);
        if (root == nullptr) {
            root = block;
            block->x = block->y = block->z = 0;
            if (tryOrientations(*block)) {
                return true;
            }
            root = nullptr;
        } else if (tryAttach(*root, *block)) {
            return true;
        }
        placed.pop_back();
        remaining.push_back(block);
        std::sort(remaining.begin(), remaining.end(),
            [](const Box* a, const Box* b) { return a->id < b->id; });
    }
    return false;
}

bool PackingSolver::tryAttach(Box& node, Box& block)
{
    if (!running) {
        return false;
    }
    for (std::uint32_t slot = 0; slot < Box::slotCount; ++slot) {
        if (Box* child = node.children[slot]) {
            if (tryAttach(*child, block)) {
                return true;
            }
            continue;
        }
        node.attach(slot, block);
        if (tryOrientations(block)) {
            return true;
        }
        node.children[slot] = nullptr;
    }
    return false;
}

// Tries `block`, already positioned and last in `placed`, in all six orientations.
bool PackingSolver::tryOrientations(Box& block)
{
    // Unrolled, each turn is two fixed stores; a rolled loop works out
    // `step % 3` at run time and mispredicts it on nearly every fit test.
#pragma GCC unroll 6
    for (unsigned step = 0; step < orientationCount; ++step) {
        if (fits()) {
            ++acceptedCount;
            pause();
            if (descend()) {
                return true;
            }
        } else {
            ++rejectedCount;
        }
        turn(block, step);
    }
    return false;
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
    rejectedCount = 0;
    acceptedCount = 0;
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

// The last placed block lies inside the container and overlaps none placed before it.
bool PackingSolver::fits() const
{
    const Box& candidate = *placed.back();
    if (!container->contains(candidate)) {
        return false;
    }
    const auto earlier = placed.end() - 1;
    return std::none_of(placed.begin(), earlier,
        [&candidate](const Box* other) { return candidate.overlaps(*other); });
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
