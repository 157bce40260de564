/*
 * Starts Chromium or Firefox on a page with a new profile, under remote control if asked, and
 * finds the page's form on the screen. BrowserRun makes the profile, then the process, then the
 * control object, since each needs the one before it. Firefox is driven through Marionette, which
 * is given the profile; Chromium through two pipes, whose browser ends the child gets as
 * descriptors 3 and 4. AwaitForm looks only at the X screen, so it serves driven and undriven
 * browsers alike.
 */
#include "bench/harness/browsers.h"

#include "bench/harness/devtools_pipe.h"
#include "bench/harness/harness.h"
#include "bench/harness/looks.h"
#include "bench/harness/marionette.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace bench {

namespace {

// The browsers' own windows, clear of the harness's probe square.
constexpr char WindowSize[] = "800,600";

// Russian, as the game's locale is elsewhere: the page's decimal separator follows it.
constexpr char Language[] = "ru";

// Each browser's fresh profile, numbered within the run.
std::string FreshProfile(Browser browser)
{
    // One counter serves both browsers: a Chromium run and then a Firefox one give
    // Chromium-profile-1 and Firefox-profile-2, so no two runs of the process share a path.
    static int made = 0;
    const std::string path =
        RunFolder() + "/" + Name(browser) + "-profile-" + std::to_string(++made);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::vector<std::string> ChromiumArguments(const std::string& profile, const std::string& url,
                                           bool driven)
{
    std::vector<std::string> arguments{
        "--user-data-dir=" + profile, "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
        "--no-default-browser-check", "--password-store=basic", "--ozone-platform=x11",
        std::string("--lang=") + Language, "--window-position=0,0",
        std::string("--window-size=") + WindowSize, "--app=" + url};
    // Its sandbox refuses to start as root, and is kept wherever it can run. Chromium 156 then
    // lays a bar warning of an unsupported flag over the page's top, which --test-type keeps
    // away.
    if (geteuid() == 0) {
        arguments.push_back("--no-sandbox");
        arguments.push_back("--test-type");
    }
    // With this flag Chromium expects descriptors 3 and 4 to be open, so `driven` has to match
    // what the constructor hands to the process.
    if (driven)
        arguments.push_back("--remote-debugging-pipe");
    return arguments;
}

// What stops Firefox's own traffic: updates, telemetry, studies, safe-browsing lists, remote
// settings, the captive-portal and connectivity checks, first-run pages, prefetching.
constexpr const char* FirefoxPreferences[] = {
    R"("app.update.auto", false)",
    R"("app.update.enabled", false)",
    R"("app.normandy.enabled", false)",
    R"("app.shield.optoutstudies.enabled", false)",
    R"("browser.aboutwelcome.enabled", false)",
    R"("browser.discovery.enabled", false)",
    R"("browser.newtabpage.enabled", false)",
    R"("browser.ping-centre.telemetry", false)",
    R"("browser.region.network.url", "")",
    R"("browser.region.update.enabled", false)",
    R"("browser.safebrowsing.downloads.enabled", false)",
    R"("browser.safebrowsing.malware.enabled", false)",
    R"("browser.safebrowsing.phishing.enabled", false)",
    R"("browser.safebrowsing.provider.google4.updateURL", "")",
    R"("browser.safebrowsing.provider.mozilla.updateURL", "")",
    R"("browser.search.update", false)",
    R"("browser.sessionstore.resume_from_crash", false)",
    R"("browser.shell.checkDefaultBrowser", false)",
    R"("browser.startup.homepage_override.mstone", "ignore")",
    R"("browser.startup.page", 0)",
    R"("browser.tabs.firefox-view", false)",
    R"("datareporting.healthreport.uploadEnabled", false)",
    R"("datareporting.policy.dataSubmissionEnabled", false)",
    R"("datareporting.policy.firstRunURL", "")",
    R"("extensions.blocklist.enabled", false)",
    R"("extensions.getAddons.cache.enabled", false)",
    R"("extensions.update.enabled", false)",
    R"("geo.provider.network.url", "")",
    R"("intl.accept_languages", "ru")",
    R"("media.gmp-manager.url", "")",
    R"("network.captive-portal-service.enabled", false)",
    R"("network.connectivity-service.enabled", false)",
    R"("network.dns.disablePrefetch", true)",
    R"("network.http.speculative-parallel-limit", 0)",
    R"("network.prefetch-next", false)",
    R"("services.settings.server", "")",
    R"("toolkit.telemetry.enabled", false)",
    R"("toolkit.telemetry.server", "")",
    R"("toolkit.telemetry.unified", false)",
    // Marionette takes a free port and names it in the profile.
    R"("marionette.port", 0)",
};

void WriteFirefoxPreferences(const std::string& profile)
{
    // Firefox reads user.js as it starts, so this has to be written before the process is made.
    // The first entry becomes the line user_pref("app.update.auto", false);
    std::ofstream file(profile + "/user.js");
    for (const char* preference : FirefoxPreferences)
        file << "user_pref(" << preference << ");\n";
    if (!file)
        Fail("cannot write Firefox's preferences in " + profile);
}

std::vector<std::string> FirefoxArguments(const std::string& profile, const std::string& url,
                                          bool driven)
{
    // Cut at the comma, "800,600" gives --width 800 and --height 600, so one constant sizes both
    // browsers.
    const std::string size = WindowSize;
    std::vector<std::string> arguments{"--new-instance", "--no-remote", "--profile", profile,
                                       "--width", size.substr(0, size.find(',')), "--height",
                                       size.substr(size.find(',') + 1)};
    if (driven)
        arguments.push_back("--marionette");
    arguments.push_back(url);
    return arguments;
}

}  // namespace

const char* Name(Browser browser)
{
    return browser == Browser::Chromium ? "Chromium" : "Firefox";
}

BrowserRun::BrowserRun(Browser browser, const std::string& url, bool driven)
    : profile_(FreshProfile(browser))
{
    // The log lies beside the profile, not in it, so removing the profile in the destructor leaves
    // it in place.
    const std::string output = profile_ + ".log";
    // What either keeps outside its profile goes to the run's folder too.
    std::vector<std::string> environment{"TMPDIR=" + RunFolder()};
    if (browser == Browser::Firefox) {
        WriteFirefoxPreferences(profile_);
        environment.insert(environment.end(),
                           {"MOZ_ENABLE_WAYLAND=0", "MOZ_CRASHREPORTER_DISABLE=1"});
        process_ = std::make_unique<Process>("firefox-esr", environment,
                                             FirefoxArguments(profile_, url, driven), output);
        // Marionette's port is chosen by the running Firefox and found through the profile, so
        // this comes after the process.
        if (driven)
            control_ = std::make_unique<Marionette>(profile_);
        return;
    }
    if (!driven) {
        process_ = std::make_unique<Process>("chromium", environment,
                                             ChromiumArguments(profile_, url, false), output);
        return;
    }
    int toBrowser[2], fromBrowser[2];
    // Close-on-exec keeps the harness's own ends out of the browser: a copy of toBrowser[1] there
    // would keep that pipe from ever reporting its end.
    if (pipe2(toBrowser, O_CLOEXEC) != 0 || pipe2(fromBrowser, O_CLOEXEC) != 0)
        Fail("cannot make the DevTools pipes");
    // The browser's ends are moved above 4 first, so that neither copy, made in turn in the
    // child, overwrites the other; dup2 clears close-on-exec on the copies alone.
    const int browserReads = fcntl(toBrowser[0], F_DUPFD_CLOEXEC, 5);
    // The copy takes the lowest free descriptor from 5 up: with the pipes at 3, 4 and 5, 6, the
    // two copies land on 7 and 8.
    const int browserWrites = fcntl(fromBrowser[1], F_DUPFD_CLOEXEC, 5);
    close(toBrowser[0]);
    close(fromBrowser[1]);
    if (browserReads < 0 || browserWrites < 0)
        Fail("cannot make the DevTools pipes");
    process_ = std::make_unique<Process>(
        "chromium", environment, ChromiumArguments(profile_, url, true), output,
        std::vector<std::pair<int, int>>{{browserReads, 3}, {browserWrites, 4}});
    // The child has its own copies by now. With browserWrites still open here, reading
    // fromBrowser[0] would not meet the end of file when the browser exits.
    close(browserReads);
    close(browserWrites);
    // The DevToolsPipe takes over the two remaining ends and closes them itself.
    control_ = std::make_unique<DevToolsPipe>(toBrowser[1], fromBrowser[0]);
}

BrowserRun::~BrowserRun()
{
    // Members are destroyed only after this body, so without the explicit resets the profile would
    // be deleted while the process object still existed. The control goes first, as it talks to
    // that process.
    control_.reset();
    process_.reset();
    std::filesystem::remove_all(profile_);
}

PageControl& BrowserRun::Control()
{
    if (!control_)
        Fail("the browser was started without its remote protocol");
    return *control_;
}

Running AwaitForm(XDriver& x, const std::string& what)
{
    // Polls every 50 ms for up to 60 seconds. The size must match exactly, so a form only partly
    // painted keeps the loop waiting.
    const std::int64_t deadline = Deadline(60);
    while (MonotonicNs() < deadline) {
        const auto form = x.BoundingBox(x.Root(), BareBackground);
        if (form && form->width == WindowWidth && form->height == WindowHeight) {
            Running running;
            // The form is drawn inside the browser's window and was searched for from the root, so
            // its position is kept relative to the root window.
            running.window = x.Root();
            running.x = form->x;
            running.y = form->y;
            return running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Fail(what + ": the form never showed");
}

std::string FileUrl(const std::string& path)
{
    return "file://" + std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace bench
