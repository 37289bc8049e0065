#pragma once

#include "Box.h"
#include "SearchPace.h"

#include <chrono>
#include <optional>
#include <vector>

// Which block the search placed last, and the blocks it has just taken back,
// told apart by comparing each frame's placed blocks with the previous
// frame's. The blocks of the latest take-back stay as ghosts for a moment,
// but only at the slow paces: faster, the ghosts of a frame would be gone by
// the next one and the picture would flicker.
class LastMove {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds ghostLife{400};

    // `placed` in the order the blocks were placed; `running` whether the
    // search can place or take back blocks now.
    void update(const std::vector<Box>& placed, SearchSpeed speed, bool running, Clock::time_point now);
    // Forgets the previous search's blocks.
    void clear();

    // The block to mark, if any: none while the search runs at full speed.
    const std::optional<Box>& newest() const { return marked; }
    // The blocks of the latest take-back, if less than `ghostLife` ago.
    std::vector<Box> ghosts() const;
    // Whether ghosts are still shown: until a frame after their time has
    // taken them away, frames must come even while nothing else moves.
    bool hasGhosts() const { return !shown.empty(); }

private:
    struct Ghost {
        Box block;
        Clock::time_point until;
    };

    std::vector<Box> previous;
    std::optional<Box> marked;
    std::vector<Ghost> shown;
};

// Whether two records are the same block standing in the same place the same way.
bool sameStanding(const Box& a, const Box& b);
