#pragma once

#include <string>
#include <vector>

namespace bench {

// The subfolder of a compositor's folder that is its XDG_CONFIG_HOME.
inline const std::string ConfigHome = "XDG_CONFIG_HOME";

// A Wayland compositor the meter runs on, nested in a window of the bench's X server.
struct Compositor {
    std::string name;                      // as the table names it
    std::string key;                       // its runtime folder's name, a word
    std::vector<std::string> environment;  // added to the harness's, "NAME=value"
    // Its command line, given the socket to offer and its runtime folder.
    std::vector<std::string> (*command)(const std::string& socket, const std::string& folder);
};

// weston (drawn by pixman, and by GL on the CPU), mutter and KWin, in that order.
const std::vector<Compositor>& NestedCompositors();

}  // namespace bench
