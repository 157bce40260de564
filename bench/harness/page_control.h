#pragma once

#include <string>

namespace bench {

// What the harness asks of the page in a browser it drives, through the browser's own remote
// protocol: none of it is on a measured path, which the finger and the screen alone are.
class PageControl {
public:
    virtual ~PageControl() = default;
    // Sends the browser to `url` and returns at once: the harness times the load on the screen.
    virtual void Navigate(const std::string& url) = 0;
    // The value of a script expression that yields a string, in the page.
    virtual std::string Evaluate(const std::string& expression) = 0;
};

}  // namespace bench
