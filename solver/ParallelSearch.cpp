/*
 * Cuts one search tree into subtrees and walks them on several threads, keeping the solved subtree
 * that was listed earliest, so an uninterrupted search ends with the arrangement a single walk
 * would reach first. A coordinating thread lists the subtrees, starts the workers, joins them and
 * then writes the result. Workers take subtree indices in rising order under the mutex but walk
 * them without it. Progress is read from atomics, so a reader never waits for the walks.
 */
#include "ParallelSearch.h"

#include "ConsoleOutput.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
} // namespace

// One thread and the solver it walks its subtrees with. The solver publishes
// its counts at each pause, for the progress line.
struct ParallelSearch::Worker {
    Worker(const Puzzle& puzzle, const PauseAction& watch)
        : solver(silent,
              [this, watch](const PackingSolver& state) {
                  publish(state.counts());
                  if (watch) {
                      watch(state);
                  }
              },
              puzzle)
    {
    }

    void publish(const SearchCounts& counts)
    {
        liveRejected.store(counts.rejected, std::memory_order_relaxed);
        liveAccepted.store(counts.accepted, std::memory_order_relaxed);
    }

    // A subtree's own "SUCCESS!" is not the search's: the search writes its own when it has a winner.
    std::ostream silent{nullptr};
    // Declared after `silent`, because the solver's constructor already writes its volume lines
    // there.
    PackingSolver solver;
    std::thread thread;
    std::size_t current = none; // guarded by the search's mutex
    // Totals of the subtrees already left; the live pair covers the one being walked.
    std::atomic<std::uint64_t> doneRejected{0};
    std::atomic<std::uint64_t> doneAccepted{0};
    std::atomic<std::uint64_t> liveRejected{0};
    std::atomic<std::uint64_t> liveAccepted{0};
};

// With a single thread the depth is 0, which makes the whole tree one subtree. The splitter gets
// an action that does nothing rather than none, so it still releases its lock after each accepted
// placement.
ParallelSearch::ParallelSearch(
    std::ostream& console, unsigned threads, const Puzzle& puzzle, std::size_t splitDepth, PauseAction watch)
    : console(console)
    , splitDepth(threads > 1 ? splitDepth : 0)
    , splitter(console, [](const PackingSolver&) {}, puzzle)
{
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
        workers.push_back(std::make_unique<Worker>(puzzle, watch));
    }
}

ParallelSearch::~ParallelSearch()
{
    stop();
}

void ParallelSearch::start()
{
    if (!coordinator.joinable() && !finished) {
        coordinator = std::thread(&ParallelSearch::run, this);
    }
}

// A solver's cancel is permanent, so a worker that has taken an index but not yet begun its walk
// gives up as well.
void ParallelSearch::cancel()
{
    std::lock_guard lock(mutex);
    stopping = true;
    splitter.cancel();
    for (auto& worker : workers) {
        worker->solver.cancel();
    }
}

// The mutex is free again before the join; the coordinator needs it to finish.
void ParallelSearch::stop()
{
    cancel();
    if (coordinator.joinable()) {
        coordinator.join();
    }
}

bool ParallelSearch::arrangementFound() const
{
    std::lock_guard lock(mutex);
    return winnerSolver != nullptr;
}

SearchCounts ParallelSearch::progress() const
{
    SearchCounts sum{prefixRejected.load(std::memory_order_relaxed), prefixAccepted.load(std::memory_order_relaxed)};
    for (const auto& worker : workers) {
        sum.rejected += worker->doneRejected.load(std::memory_order_relaxed)
            + worker->liveRejected.load(std::memory_order_relaxed);
        sum.accepted += worker->doneAccepted.load(std::memory_order_relaxed)
            + worker->liveAccepted.load(std::memory_order_relaxed);
    }
    return sum;
}

void ParallelSearch::run()
{
    std::vector<Subtree> listed = splitter.listSubtrees(splitDepth);
    const SearchCounts prefix = splitter.counts();
    prefixRejected = prefix.rejected;
    prefixAccepted = prefix.accepted;
    {
        std::lock_guard lock(mutex);
        subtrees = std::move(listed);
        walked.assign(subtrees.size(), {});
        // One past the last index means no winner yet, and also bounds the indices handed out.
        winner = subtrees.size();
    }
    for (auto& worker : workers) {
        worker->thread = std::thread(&ParallelSearch::work, this, std::ref(*worker));
    }
    for (auto& worker : workers) {
        worker->thread.join();
    }
    finish();
}

void ParallelSearch::work(Worker& worker)
{
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex);
            // Nothing after the best arrangement so far can win.
            if (stopping || nextSubtree >= winner) {
                return;
            }
            index = nextSubtree++;
            worker.current = index;
        }
        // Needs no lock: the list stays unchanged while workers run.
        const SubtreeOutcome outcome = worker.solver.searchSubtree(subtrees[index].path);
        const SearchCounts counts = worker.solver.counts();

        std::lock_guard lock(mutex);
        worker.current = none;
        walked[index] = {outcome, counts};
        worker.doneRejected += counts.rejected;
        worker.doneAccepted += counts.accepted;
        // The counts have moved to the done totals, so the live ones go back to zero.
        worker.publish({});
        if (outcome == SubtreeOutcome::Solved) {
            // The solver keeps the arrangement; this thread takes no more subtrees.
            if (index < winner) {
                winner = index;
                winnerSolver = &worker.solver;
                for (auto& other : workers) {
                    // If subtree 3 is solved while others walk 1 and 7, 7 is cancelled but 1 goes
                    // on, since it can still win. `none` is the largest value and would pass the
                    // comparison alone.
                    if (other->current != none && other->current > index) {
                        other->solver.cancel();
                    }
                }
            }
            return;
        }
        if (outcome == SubtreeOutcome::Cancelled) {
            return;
        }
    }
}

void ParallelSearch::finish()
{
    std::lock_guard lock(mutex);
    const auto exhausted = [](const Walked& subtree) { return subtree.outcome == SubtreeOutcome::Exhausted; };
    const auto sum = [](SearchCounts total, const Walked& subtree) { return total += subtree.counts; };
    const auto beforeWinner = walked.begin() + static_cast<std::ptrdiff_t>(winner);
    // After a stop, an earlier subtree may be unfinished, and then the arrangement found is not
    // proven to be the first.
    const bool solved = winnerSolver != nullptr && std::all_of(walked.begin(), beforeWinner, exhausted);
    // A stop may have cut the listing of the subtrees short too.
    complete = solved || (!stopping && std::all_of(walked.begin(), walked.end(), exhausted));
    if (solved) {
        // Rebuilds a single walk's count: with 10 rejected before subtree 2, and 100, 200 and 50
        // in subtrees 0 to 2, the total is 360. Work done beyond the winner is left out.
        finalCounts = std::accumulate(walked.begin(), beforeWinner + 1, subtrees[winner].before, sum);
        writeLine(console, console::success);
        winnerSolver->writeClosingLines(console);
    } else {
        finalCounts = std::accumulate(walked.begin(), walked.end(),
            SearchCounts{prefixRejected.load(), prefixAccepted.load()}, sum);
        splitter.writeClosingLines(console);
    }
    finished = true;
}
