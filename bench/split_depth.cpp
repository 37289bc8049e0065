// How the depth at which the parallel search cuts the tree affects its time
// to the arrangement: for each depth, the number of subtrees, the time on the
// given number of threads.
// Usage: split_depth THREADS [DEPTH...]

#include "ParallelSearch.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2;
    std::vector<std::size_t> depths;
    for (int i = 2; i < argc; ++i) {
        depths.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
    }
    if (depths.empty()) {
        depths = {1, 2, 3, 4, 5};
    }
    for (std::size_t depth : depths) {
        std::ostringstream silent;
        PackingSolver lister(silent, [](const PackingSolver&) {});
        const auto listStarted = std::chrono::steady_clock::now();
        const std::size_t subtrees = lister.listSubtrees(depth)->size();
        const double listSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - listStarted).count();

        ParallelSearch search(silent, threads, builtInPuzzle(), depth);
        const auto started = std::chrono::steady_clock::now();
        search.start();
        while (!search.hasFinished()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        search.stop();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("depth %zu: %zu subtrees (listed in %.4f s), %u threads: %.2f s to the arrangement\n", depth,
            subtrees, listSeconds, threads, seconds);
        std::fflush(stdout);
    }
    return 0;
}
