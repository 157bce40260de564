#include "win32/main_window.h"
#include "win32/system_timekeeping.h"

#include <windows.h>
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    // The buttons in the system's current look: Common Controls 6, as the manifest names it.
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const auto window = win32::MainWindow::Open(instance, win32::SystemTimekeeping(), showCommand);
    if (!window)
        return 1;
    return win32::RunMessageLoop(window->WindowHandle());
}
