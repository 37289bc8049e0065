#pragma once

#include "SearchPace.h"

class wxMenu;

// The commands of the Search and View menus; File, Exit keeps its id 1.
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
};
} // namespace command

wxMenu* makeSearchMenu();
wxMenu* makeViewMenu();

// The command a key pressed without Ctrl or Alt gives, or wxID_NONE.
int commandForKey(int keyCode);

// The speed a speed command chooses.
SearchSpeed speedOfCommand(int id);
