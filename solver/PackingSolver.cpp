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
    : console(console)
    , pauseAction(std::move(pause))
{
    boxes.reserve(1 + puzzleBlocks.size());
    boxes.emplace_back(0, puzzleContainer.width, puzzleContainer.height, puzzleContainer.depth);
    std::uint32_t id = 1;
    for (const BlockSize& size : puzzleBlocks) {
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
    if (!running) {
        return;
    }
    running = false;
    if (thread != nullptr) {
        thread->Wait();
        thread.reset();
    }
}

void PackingSolver::run()
{
    {
        wxMutexLocker lock(mutex);
        solve();
    }
    writeClosingLines();
    finished = true;
}

void PackingSolver::writeClosingLines()
{
    writeLine(console, console::done);
    if (root != nullptr) {
        writeLine(console, console::tableHeader);
        writeLine(console, console::tableRule);
        root->print(console);
    }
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
    for (unsigned step = 0; step < orientationCount; ++step) {
        if (fits()) {
            pause();
            if (solve()) {
                return true;
            }
        } else {
            ++rejectedCount;
        }
        turn(block, step);
    }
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
    mutex.Lock();
}
