#pragma once

#include "bench/harness/page_control.h"

#include <string>

namespace bench {

// Firefox's Marionette protocol on the local port the browser names in its profile
// (MarionetteActivePort, with the port preference 0), in a WebDriver session whose navigations
// return as soon as they start. Each message is its length, a colon and JSON.
class Marionette final : public PageControl {
public:
    explicit Marionette(const std::string& profile);
    ~Marionette() override;
    Marionette(const Marionette&) = delete;
    Marionette& operator=(const Marionette&) = delete;

    void Navigate(const std::string& url) override;
    std::string Evaluate(const std::string& expression) override;

private:
    // Commands and their results as JSON text: the header keeps Qt, whose names clash with
    // Xlib's macros, away from the harness.
    std::string Command(const char* name, const std::string& parameters);
    std::string Receive();

    int socket_ = -1;
    int lastId_ = 0;
    std::string unread_;
};

}  // namespace bench
