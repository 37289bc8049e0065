#pragma once

#include <chrono>

// From now on, a lost connection to the X display ends the program with
// status 1, after a line on stderr saying which display went. The search, if
// one runs, is stopped first (its closing line is written), but the program
// waits for that `stopWait` at most: the handler may have interrupted the GUI
// thread anywhere, even while it holds the solver's lock.
void endOnLostDisplay(std::chrono::milliseconds stopWait = std::chrono::seconds(1));
