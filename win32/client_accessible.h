#pragma once

#include "form/form1.h"
#include "reaction/game_surface.h"
#include "win32/accessibility_library.h"

#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <span>
#include <vector>

namespace win32 {

// A lamp as the window shows it now; the window keeps it current.
struct ShownLamp {
    const form::LampDesign* Design;
    reaction::ColorValue Fill;
    RECT Place;  // in the client area
};

class ClientObject;

// The window's client area as a screen reader reads it through Active Accessibility: the label
// and the buttons as Windows' own objects for them say, and each lamp, which is only painted,
// a graphic of its own with its name and its colour. Made when a screen reader first asks,
// in the window's thread; until then the program has neither COM nor Active Accessibility.
class ClientAccessible final {
public:
    // The lamps outlive this, in the same window.
    explicit ClientAccessible(std::span<const ShownLamp> lamps);
    ~ClientAccessible();
    ClientAccessible(const ClientAccessible&) = delete;
    ClientAccessible& operator=(const ClientAccessible&) = delete;

    // The answer to WM_GETOBJECT; 0 for the objects Windows makes for every window itself.
    LRESULT Answer(HWND window, WPARAM flags, LPARAM objectId);
    // Once the window has painted: tells whoever listens of each lamp whose colour, and so
    // what it says, is not the one last told.
    void AnnounceChanges(HWND window);

private:
    std::span<const ShownLamp> lamps_;
    std::vector<reaction::ColorValue> told_;
    std::unique_ptr<AccessibilityLibrary> library_;
    bool comStarted_ = false;
    Microsoft::WRL::ComPtr<ClientObject> object_;
};

}  // namespace win32
