#pragma once

#include <string>
#include <vector>

namespace bench {

// A Wayland compositor the meter runs on, nested in a window of the bench's X server, as
// script/nested_compositor starts it for the bench and the test sessions alike.
struct Compositor {
    std::string name;  // as the table names it
    std::string key;   // nested_compositor's name for it, also its runtime folder's
};

// weston (drawn by pixman, and by GL on the CPU), mutter and KWin, in that order.
const std::vector<Compositor>& NestedCompositors();

}  // namespace bench
