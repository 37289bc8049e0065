/*
 * Appends samples and drops expired ones; the one just pushed keeps the queue from emptying.
 */
#include "DepthHistory.h"

void DepthHistory::add(Clock::time_point now, std::size_t placed, std::size_t blocks)
{
    total = blocks;
    kept.push_back({now, placed});
    while (kept.front().at < now - span) {
        kept.pop_front();
    }
}

void DepthHistory::clear()
{
    kept.clear();
    total = 0;
}
