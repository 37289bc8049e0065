#include "StopSignals.h"

#include <array>
#include <csignal>

namespace {

// The toolkit's handlers, by signal number; written before the signal can arrive.
std::array<void (*)(int), NSIG> toolkitHandlers{};

// Runs as the signal handler: only async-signal-safe calls.
void restoreDefaultThenHandOn(int signal)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    toolkitHandlers[static_cast<unsigned>(signal)](signal);
}

} // namespace

void endOnSecondSignal(int signal)
{
    struct sigaction toolkit {};
    sigaction(signal, nullptr, &toolkit);
    if ((toolkit.sa_flags & SA_SIGINFO) != 0 || toolkit.sa_handler == SIG_DFL || toolkit.sa_handler == SIG_IGN
        || toolkit.sa_handler == restoreDefaultThenHandOn) {
        return;
    }
    toolkitHandlers[static_cast<unsigned>(signal)] = toolkit.sa_handler;
    struct sigaction inFront = toolkit;
    inFront.sa_handler = restoreDefaultThenHandOn;
    sigaction(signal, &inFront, nullptr);
}
