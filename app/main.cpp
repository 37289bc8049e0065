#include "CommandLine.h"
#include "PackingApp.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Whether a Wayland compositor listens where $WAYLAND_DISPLAY says.
bool waylandListens()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name == nullptr || *name == '\0') {
        return false;
    }
    std::string path = name;
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return false;
        }
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return false;
    }
    const bool listening = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return listening;
}

// Without a display the toolkit fails deep inside its start-up, with GLib's
// warnings about objects never made and status 255; this says what is wrong
// in one line first. Where a Wayland compositor listens, GTK goes there
// before X (unless told to use X) and is left to it.
bool displayOpens()
{
    const char* backend = std::getenv("GDK_BACKEND");
    if ((backend == nullptr || !std::string_view(backend).starts_with("x11")) && waylandListens()) {
        return true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            std::fputs("tessoly: cannot open the display: $DISPLAY is not set\n", stderr);
        } else {
            std::fprintf(stderr, "tessoly: cannot open the display %s named by $DISPLAY\n", name);
        }
        return false;
    }
    XCloseDisplay(display);
    return true;
}

// A picture is drawn where no one sees it: on a virtual display of its own
// when xvfb-run is at hand. True if this run is to go on by itself (it is
// that virtual display's run, or there is no xvfb-run); otherwise the run
// under xvfb-run has been tried and has failed to start.
bool onVirtualDisplay(char** argv)
{
    constexpr const char* marker = "TESSOLY_PICTURE_DISPLAY";
    if (std::getenv(marker) != nullptr) {
        return true;
    }
    std::string found;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (found.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string candidate = std::string(folders.substr(0, colon)) + "/xvfb-run";
        if (::access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
        }
        if (colon == std::string_view::npos) {
            break;
        }
        folders.remove_prefix(colon + 1);
    }
    if (found.empty()) {
        return true;
    }
    ::setenv(marker, "1", 1);
    // No accessibility bus runs on that display: GTK would warn of its absence.
    ::setenv("NO_AT_BRIDGE", "1", 1);
    std::vector<const char*> command{found.c_str(), "-a", "-s", "-screen 0 1280x1024x24"};
    // This very program, wherever it was started from.
    std::error_code unknown;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    command.push_back(self.empty() ? argv[0] : self.c_str());
    for (char** argument = argv + 1; *argument != nullptr; ++argument) {
        command.push_back(*argument);
    }
    command.push_back(nullptr);
    ::execv(found.c_str(), const_cast<char* const*>(command.data()));
    std::fprintf(stderr, "tessoly: cannot start %s to draw the picture on a virtual display\n", found.c_str());
    return false;
}

} // namespace

// The command line is answered before the toolkit, and with it the display,
// starts: --help, --version, an unknown option and a refused puzzle file end
// the program before any window.
int main(int argc, char** argv)
{
    CommandLineAnswer answer = answerCommandLine(argc, argv, stdout, stderr);
    if (answer.exitStatus) {
        return *answer.exitStatus;
    }
    if (answer.picture && !onVirtualDisplay(argv)) {
        return 1;
    }
    if (!displayOpens()) {
        return 1;
    }
    wxDISABLE_DEBUG_SUPPORT();
    // As the toolkit's own application macros do: a program built against
    // another build of the toolkit ends here with the toolkit's message.
    wxApp::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "tessoly");
    wxApp::SetInstance(new PackingApp(std::move(answer)));
    return wxEntry(argc, argv);
}
