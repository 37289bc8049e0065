// How the depth at which the parallel search cuts the tree affects its time
// to the arrangement: for each depth, the number of subtrees, the time on the
// given number of threads; `cost` stands for the default cut, made where the
// tree has enough subtrees.
// Usage: split_depth THREADS [DEPTH|cost...]

#include "ParallelSearch.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

double secondsToTheArrangement(unsigned threads, std::optional<std::size_t> depth)
{
    std::ostringstream silent;
    ParallelSearch search(silent, threads, builtInPuzzle(), depth);
    const auto started = std::chrono::steady_clock::now();
    search.start();
    while (!search.hasFinished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    search.stop();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2;
    std::vector<std::string> depths(argv + std::min(argc, 2), argv + argc);
    if (depths.empty()) {
        depths = {"1", "2", "3", "4", "cost"};
    }
    for (const std::string& depth : depths) {
        if (depth == "cost") {
            std::printf("cut by cost, %u threads: %.2f s to the arrangement\n", threads,
                secondsToTheArrangement(threads, std::nullopt));
        } else {
            const auto level = static_cast<std::size_t>(std::stoul(depth));
            std::ostringstream silent;
            PackingSolver lister(silent, [](const PackingSolver&) {});
            const auto listStarted = std::chrono::steady_clock::now();
            const std::size_t subtrees = lister.listSubtrees(level)->size();
            const double listSeconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - listStarted).count();
            std::printf("depth %zu: %zu subtrees (listed in %.4f s), %u threads: %.2f s to the arrangement\n", level,
                subtrees, listSeconds, threads, secondsToTheArrangement(threads, level));
        }
        std::fflush(stdout);
    }
    return 0;
}
