#include "WordGridCount.h"

#include <bit>
#include <utility>

WordGridCount::WordGridCount(
    const WordGrid& grid, const std::vector<BlockShelf::Kind>& kinds, WordGridSymmetry symmetry)
    : symmetry(std::move(symmetry))
    , kindCount(static_cast<std::uint32_t>(kinds.size()))
{
    for (const BlockShelf::Kind& kind : kinds) {
        orientationCount.push_back(static_cast<std::uint32_t>(kind.orientations.size()));
    }
    for (std::uint32_t cell = 0; cell < grid.cellCount(); ++cell) {
        choicesFirst.push_back(static_cast<std::uint32_t>(choices.size()));
        for (std::uint32_t kind = 0; kind < kindCount; ++kind) {
            const WordGrid::Fits fits = grid.fitsAt(kind, cell);
            for (std::size_t fit = 0; fit < fits.count; ++fit) {
                choices.push_back({fits.first[fit].mask, kind});
            }
        }
    }
    choicesFirst.push_back(static_cast<std::uint32_t>(choices.size()));
    // A level a cell at most, and the start.
    levels.resize(std::size_t{grid.cellCount()} + 2);
}

SearchCounts WordGridCount::countBelow(const Start& start, const SearchSteps& steps)
{
    SearchCounts counts;
    if (!steps.searching()) {
        return counts;
    }
    copies = start.copies;
    std::uint32_t* const copiesLeft = copies.data();
    std::uint64_t blocksLeft = 0;
    // The fit tests a level makes: every orientation of every kind with a copy left.
    std::uint64_t orientationsLeft = 0;
    for (std::uint32_t kind = 0; kind < kindCount; ++kind) {
        blocksLeft += copiesLeft[kind];
        orientationsLeft += copiesLeft[kind] > 0 ? orientationCount[kind] : 0;
    }
    std::uint64_t emptyCellsLeft = start.emptyCellsLeft;
    std::uint64_t tests = 0;
    // A stop is seen within a few thousand levels.
    std::uint32_t untilStopCheck = 0;
    constexpr std::uint32_t levelsBetweenStopChecks = 4096;
    constexpr std::uint32_t fromAbove = ~std::uint32_t{0};

    Level* const bottom = levels.data();
    Level* top = bottom - 1;
    // Opens a level below, or counts the arrangement; false where neither
    // (every cell taken with blocks left over).
    const auto enter = [&](std::uint64_t taken, std::uint64_t covered, const WordGridSymmetry::Joins& joins,
                           std::uint32_t reachedBy) {
        if (blocksLeft == 0) {
            ++counts.arrangements;
            counts.symmetryFixes += symmetry.fixes(joins, covered);
            return false;
        }
        if (taken == ~std::uint64_t{0}) {
            return false;
        }
        tests += orientationsLeft;
        const auto at = static_cast<std::uint32_t>(std::countr_zero(~taken));
        *++top = {taken, covered, joins, choices.data() + choicesFirst[at], choices.data() + choicesFirst[at + 1],
            reachedBy, false};
        return true;
    };

    std::uint64_t covered = 0;
    WordGridSymmetry::Joins joins{};
    for (const std::uint64_t mask : start.placed) {
        covered |= mask;
        const WordGridSymmetry::Joins joined = symmetry.joinsOf(mask);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            joins[axis] |= joined[axis];
        }
    }
    enter(start.taken, covered, joins, fromAbove);
    while (top >= bottom) {
        if (++untilStopCheck == levelsBetweenStopChecks) {
            untilStopCheck = 0;
            if (!steps.searching()) {
                break;
            }
        }
        Level& level = *top;
        // Kept in locals while the fit tests run: the level's bytes may
        // alias the counts of copies, and writing them for every test costs
        // more than the test.
        const std::uint64_t taken = level.taken;
        const Choice* next = level.next;
        const Choice* const end = level.end;
        bool below = false;
        for (; next != end; ++next) {
            const std::uint32_t kind = next->kind;
            if ((next->mask & taken) != 0 || copiesLeft[kind] == 0) {
                continue;
            }
            ++counts.accepted;
            orientationsLeft -= --copiesLeft[kind] == 0 ? orientationCount[kind] : 0;
            --blocksLeft;
            level.next = next + 1;
            const WordGridSymmetry::Joins joined = symmetry.joinsOf(next->mask);
            if (enter(taken | next->mask, level.covered | next->mask,
                    {level.joins[0] | joined[0], level.joins[1] | joined[1], level.joins[2] | joined[2]}, kind)) {
                below = true;
                break;
            }
            orientationsLeft += copiesLeft[kind]++ == 0 ? orientationCount[kind] : 0;
            ++blocksLeft;
        }
        if (below) {
            continue;
        }
        level.next = end;
        if (!level.triedEmpty && emptyCellsLeft > 0) {
            // Past every kind: the cell left empty, where the space over allows.
            level.triedEmpty = true;
            --emptyCellsLeft;
            const std::uint64_t cell = ~taken & (taken + 1);
            if (enter(taken | cell, level.covered, level.joins, kindCount)) {
                continue;
            }
            ++emptyCellsLeft;
        }
        // The level closes: how it was reached is taken back.
        const std::uint32_t reachedBy = top->reachedBy;
        --top;
        if (reachedBy == kindCount) {
            ++emptyCellsLeft;
        } else if (reachedBy != fromAbove) {
            orientationsLeft += copiesLeft[reachedBy]++ == 0 ? orientationCount[reachedBy] : 0;
            ++blocksLeft;
        }
    }
    counts.rejected = tests - counts.accepted;
    return counts;
}
