#include "bench/compositors.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bench {

namespace {

// Xvfb has no GPU: the GL compositors draw with Mesa's software rasteriser.
const std::string Software = "LIBGL_ALWAYS_SOFTWARE=1";

// weston's output inside the bench's screen, as the session tests size it.
std::vector<std::string> Weston(const std::string& socket, std::vector<std::string> renderer)
{
    // --no-config: no weston.ini of the machine's; --idle-time=0: no blanking in a slow run.
    std::vector<std::string> words{"weston", "--backend=x11-backend.so", "--no-config",
                                   "--socket=" + socket, "--idle-time=0", "--width=1024",
                                   "--height=600"};
    words.insert(words.end(), renderer.begin(), renderer.end());
    return words;
}

// GNOME's and KDE's compositors want a session bus, each its own.
std::vector<std::string> OnOwnBus(std::vector<std::string> words)
{
    words.insert(words.begin(), {"dbus-run-session", "--"});
    return words;
}

std::vector<std::string> Kwin(const std::string& socket, const std::string& folder)
{
    // A window that KWin does not activate is stacked under the active one: with the game
    // active, a new raw client would open hidden behind it.
    std::ofstream(std::filesystem::path(folder) / ConfigHome / "kwinrc")
        << "[Windows]\nFocusStealingPreventionLevel=0\n";
    // The installed binary carries a file capability (cap_sys_resource) that an unprivileged
    // start refuses ("Operation not permitted"); a copy carries none.
    const std::filesystem::path copy = std::filesystem::path(folder) / "kwin_wayland";
    std::filesystem::copy_file("/usr/bin/kwin_wayland", copy,
                               std::filesystem::copy_options::overwrite_existing);
    const char* display = std::getenv("DISPLAY");
    return OnOwnBus({copy.string(), "--x11-display", display != nullptr ? display : ":0",
                     "--socket", socket, "--width", "1024", "--height", "768",
                     "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"});
}

}  // namespace

const std::vector<Compositor>& NestedCompositors()
{
    static const std::vector<Compositor> compositors{
        {"weston (pixman)", "weston-pixman", {},
         [](const std::string& socket, const std::string&) {
             return Weston(socket, {"--use-pixman"});
         }},
        {"weston (GL, llvmpipe)", "weston-gl", {Software},
         [](const std::string& socket, const std::string&) { return Weston(socket, {}); }},
        // Its output is 800 x 600 whatever size is asked.
        {"mutter", "mutter", {Software},
         [](const std::string& socket, const std::string&) {
             return OnOwnBus({"mutter", "--nested", "--wayland", "--no-x11",
                              "--wayland-display=" + socket});
         }},
        {"KWin", "kwin", {Software}, Kwin},
    };
    return compositors;
}

}  // namespace bench
