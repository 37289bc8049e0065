#pragma once

#include "SearchPace.h"

class wxMenu;

// The commands of the Search, View and Help menus; File, Exit keeps its id 1.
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
};
} // namespace command

wxMenu* makeSearchMenu();
wxMenu* makeViewMenu();
wxMenu* makeHelpMenu();

// The speed a speed command chooses.
SearchSpeed speedOfCommand(int id);
