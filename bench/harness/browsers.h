#pragma once

#include "bench/harness/page_control.h"
#include "bench/harness/process.h"
#include "bench/harness/programs.h"
#include "bench/harness/x_driver.h"

#include <memory>
#include <string>

namespace bench {

enum class Browser { Chromium, Firefox };

const char* Name(Browser browser);

// Debian's build of a browser on the bench's X server, showing `url` in a window of its own,
// with a fresh profile in the run's folder that it removes; `driven`, through its remote
// protocol too. Neither reaches any network of its own accord.
class BrowserRun {
public:
    BrowserRun(Browser browser, const std::string& url, bool driven);
    ~BrowserRun();
    BrowserRun(const BrowserRun&) = delete;
    BrowserRun& operator=(const BrowserRun&) = delete;

    const Process& Processes() const { return *process_; }
    PageControl& Control();

private:
    std::string profile_;
    std::unique_ptr<Process> process_;
    std::unique_ptr<PageControl> control_;
};

// Waits until a page's form (its background, of the form's size) shows on the screen; its
// client area is the form's.
Running AwaitForm(XDriver& x, const std::string& what);

// The address of a file of the disk.
std::string FileUrl(const std::string& path);

}  // namespace bench
