// A planted data race between a thread of this program and a callback run by
// GLib's main loop, as every handler of the windowed program is. Run under
// ThreadSanitizer with the project's suppressions, it must be reported:
// otherwise the suppressions hide races in the program's own handlers.

#include <glib.h>

#include <chrono>
#include <thread>

namespace {

int sharedCounter = 0; // deliberately unsynchronised

[[gnu::noinline]] void bumpFromWorker()
{
    ++sharedCounter;
}

[[gnu::noinline]] gboolean bumpFromMainLoop(gpointer loop)
{
    ++sharedCounter;
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

} // namespace

int main()
{
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::thread worker([] {
        bumpFromWorker();
        // Still running, and not synchronised with, when the callback writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    g_timeout_add(50, bumpFromMainLoop, loop);
    g_main_loop_run(loop);
    worker.join();
    g_main_loop_unref(loop);
    return 0;
}
