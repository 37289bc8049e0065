#pragma once

#include "ExamplePuzzles.h"
#include "SearchPace.h"
#include "SearchStrategy.h"

#include <vector>

class wxMenu;

// The commands of the File, Search, View and Help menus; File, Exit keeps its id 1.
namespace command {
enum : int {
    pause = 100,
    step,
    fullSpeed,
    oneMillisecond,
    tenMilliseconds,
    hundredMilliseconds,
    zoomIn,
    zoomOut,
    turnLeft,
    turnRight,
    turnUp,
    turnDown,
    resetView,
    showProgress,
    showKeys,
    about,
    openPuzzle,
    restart,
    // View options that are on or off, then those that move a step.
    markLastMove,
    shading,
    depthStrip,
    explodeMore,
    explodeLess,
    sliceLower,
    sliceHigher,
    // Every arrangement: the count, browsing what it keeps, and files.
    findEveryArrangement,
    nextArrangement,
    previousArrangement,
    firstArrangement,
    lastArrangement,
    onePerClass,
    saveArrangements,
    openArrangements,
    savePicture,
    // Search, Strategy: one id for each strategy, in the order of strategies().
    firstStrategy = 150,
    lastStrategy = 159,
    faceStrategy = firstStrategy,
    cornerStrategy,
    coverStrategy,
    // File, Example Puzzles: one id for each bundled example, in menu order.
    firstExample = 200,
    lastExample = 299,
};
} // namespace command

// File: Open Puzzle..., Example Puzzles (the first ones of `examples` that
// the ids allow) and Exit, the frame's `exitId`.
wxMenu* makeFileMenu(const std::vector<ExamplePuzzle>& examples, int exitId);
wxMenu* makeSearchMenu();
wxMenu* makeViewMenu();
wxMenu* makeHelpMenu();

// The speed a speed command chooses.
SearchSpeed speedOfCommand(int id);

// The strategy a strategy command chooses, and the command of a strategy.
Strategy strategyOfCommand(int id);
int commandOfStrategy(Strategy strategy);
