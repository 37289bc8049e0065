#pragma once

// Puts a handler in front of the toolkit's own for `signal`, which must
// already be installed: on the first such signal it restores the default
// disposition before handing the signal on, so that a second one ends the
// process at once, whatever the GUI thread is doing meanwhile.
void endOnSecondSignal(int signal);
