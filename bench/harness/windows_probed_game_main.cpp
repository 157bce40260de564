// The Windows program as it ships, with a probe on its clock: the same window, manifest and
// system tick, each reading logged as it is taken, so that the harness times a Stop click to
// the tick under Wine. The released program is untouched.
#include "bench/harness/probe.h"
#include "win32/main_window.h"
#include "win32/system_timekeeping.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdint>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const win32::Timekeeping system = win32::SystemTimekeeping();
    const auto window = win32::MainWindow::Open(instance,
                                                win32::Timekeeping{[&system] {
                                                                       const std::int32_t tick =
                                                                           system.ReadTick();
                                                                       bench::Probe("tick", tick);
                                                                       return tick;
                                                                   },
                                                                   system.WaitBlocking},
                                                showCommand);
    if (!window)
        return 1;
    return win32::RunMessageLoop(window->WindowHandle());
}
