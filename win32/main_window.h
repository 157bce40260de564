#pragma once

#include "form/form1.h"
#include "reaction/reaction_clock.h"
#include "win32/client_accessible.h"
#include "win32/form_controls.h"
#include "win32/window_surface.h"

#include <windows.h>

#include <array>
#include <memory>

namespace win32 {

// The game's only window. It owns the clock and the surface, and turns each button press
// into one game command; the rules themselves live in the reaction core. It is laid out from
// the form's twips at its monitor's density, and again whenever that changes.
class MainWindow final {
public:
    // Creates and shows the window; nullptr where the system refuses to create it.
    static std::unique_ptr<MainWindow> Open(HINSTANCE instance, Timekeeping timekeeping,
                                            int showCommand);

    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND WindowHandle() const { return window_; }
    void SetLampFill(reaction::Lamp lamp, reaction::ColorValue colour);

private:
    using Lamp = ShownLamp;

    explicit MainWindow(Timekeeping timekeeping);

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool OnCreate();
    void OnCommand(int id);
    void OnPaint();
    void OnActivate(bool active);
    void OnDpiChanged(int dpi, const RECT& suggested);

    void PlaceLamps(int dpi);
    Lamp& LampOf(reaction::Lamp lamp);

    reaction::ReactionClock clock_;
    WindowSurface surface_;
    std::array<Lamp, 2> lamps_;
    ClientAccessible accessible_;
    HWND window_ = nullptr;
    FormControls controls_;
    // The control that had the focus when the window was last deactivated.
    HWND focus_ = nullptr;
};

// Runs the thread's messages until the window has gone, with the dialog manager's keys:
// Tab between the buttons, Space on the focused one, Esc for the cancel button.
int RunMessageLoop(HWND window);

}  // namespace win32
