#pragma once

#include "bench/harness/page_control.h"

#include <string>

namespace bench {

// Chromium's DevTools protocol over the pipe --remote-debugging-pipe opens (the browser reads
// its descriptor 3 and writes its 4; each message is JSON ended by a NUL), attached to the
// browser's first page.
class DevToolsPipe final : public PageControl {
public:
    // `toBrowser` and `fromBrowser` are the harness's ends of the two pipes.
    DevToolsPipe(int toBrowser, int fromBrowser);
    ~DevToolsPipe() override;
    DevToolsPipe(const DevToolsPipe&) = delete;
    DevToolsPipe& operator=(const DevToolsPipe&) = delete;

    void Navigate(const std::string& url) override;
    std::string Evaluate(const std::string& expression) override;

private:
    // Commands and their results as JSON text: the header keeps Qt, whose names clash with
    // Xlib's macros, away from the harness.
    int Send(const char* method, const std::string& params, bool toPage);
    // The result of command `id`; events and the answers to commands not waited for are passed.
    std::string Await(int id);

    int toBrowser_, fromBrowser_;
    int lastId_ = 0;
    std::string unread_;
    std::string session_;
};

}  // namespace bench
