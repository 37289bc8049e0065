#include "LastMove.h"

#include <algorithm>

bool sameStanding(const Box& a, const Box& b)
{
    return a.id == b.id && a.x == b.x && a.y == b.y && a.z == b.z && a.width == b.width && a.height == b.height
        && a.depth == b.depth;
}

void LastMove::update(const std::vector<Box>& placed, SearchSpeed speed, bool running, Clock::time_point now)
{
    std::erase_if(shown, [now](const Ghost& ghost) { return ghost.until <= now; });
    const bool slow = speed == SearchSpeed::TenMilliseconds || speed == SearchSpeed::HundredMilliseconds;
    if (slow) {
        // The placed blocks are a stack: past the part both frames share,
        // whatever the previous frame had was taken back.
        std::size_t shared = 0;
        while (shared < previous.size() && shared < placed.size() && sameStanding(previous[shared], placed[shared])) {
            ++shared;
        }
        // Only the latest take-back's ghosts: at 10 ms a placement, those of
        // every take-back of the last moment would crowd the picture.
        if (shared < previous.size()) {
            shown.clear();
        }
        for (std::size_t i = shared; i < previous.size(); ++i) {
            shown.push_back({previous[i], now + ghostLife});
        }
    } else {
        shown.clear();
    }
    previous = placed;
    if (placed.empty() || (running && speed == SearchSpeed::Full)) {
        marked.reset();
    } else {
        marked = placed.back();
    }
}

void LastMove::clear()
{
    previous.clear();
    marked.reset();
    shown.clear();
}

std::vector<Box> LastMove::ghosts() const
{
    std::vector<Box> blocks;
    for (const Ghost& ghost : shown) {
        blocks.push_back(ghost.block);
    }
    return blocks;
}
