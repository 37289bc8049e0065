#pragma once

#include <optional>
#include <span>
#include <string_view>

class Box;

// The ways the search can choose its next placement.
enum class Strategy {
    // Every later block flush against the +X, +Y or +Z face of a placed one,
    // each block in all six orientations: the program's own search.
    FaceAttachment,
    // The lowest empty point filled by a block's corner, each distinct size and
    // orientation once: complete, and it reaches every arrangement once.
    LowestCorner,
};

// What a user reads of a strategy. Every strategy has one row of one table,
// from which the command lines, the Search, Strategy menu and the verdicts
// after a search are all made.
struct StrategyDescription {
    Strategy strategy;
    std::string_view name;  // on a command line: "face", "corner"
    std::string_view title; // in the menu: "Face attachment"
    std::string_view help;  // the menu item's help line
    // Finds an arrangement whenever there is one: a search of it that ends
    // without one proves that there is none.
    bool complete;
};

// Every strategy, in menu order.
std::span<const StrategyDescription> strategies();
const StrategyDescription& describe(Strategy strategy);

// The name a command line gives the strategy ("face", "corner"), and back.
std::string_view strategyName(Strategy strategy);
std::optional<Strategy> strategyNamed(std::string_view name);

// The complete strategy that finds an arrangement, or counts them all, the
// soonest: what a search that must be complete uses unless told otherwise.
Strategy fastestCompleteStrategy();

// One way of walking the search tree. It runs on the searching thread under
// the solver's lock, places and removes the solver's blocks, and reports each
// fit test and each complete arrangement to the solver, which keeps the
// counts, the pause and the cut into subtrees for every strategy alike.
class SearchStrategy {
public:
    virtual ~SearchStrategy() = default;

    // Walks on from the solver's current state: true once an arrangement is
    // complete and the search is to end there.
    virtual bool solve() = 0;
    // The placed blocks, each with its subtree, in the order the view draws
    // them and the table lists them.
    virtual std::span<Box* const> roots() const = 0;
};
