#pragma once

namespace app {

// Every way the display can fail the program ends it the same way: one Russian line on
// standard error naming the cause, and status 1. Qt would report a display it cannot open
// with a page of plugin diagnostics and an abort; the X library writes a refusing server's
// reason straight to descriptor 2; a display lost during the game ends it with Qt's English
// warning. Meanwhile every other message is passed on as it was.
class DisplayFailureWatch {
public:
    // Before the application is made: holds back what opening the display writes.
    DisplayFailureWatch();
    DisplayFailureWatch(const DisplayFailureWatch&) = delete;
    DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;

    // Once it is made: passes on what was held, and watches the connection from then on.
    void Opened();
};

}  // namespace app
