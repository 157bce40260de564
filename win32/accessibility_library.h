#pragma once

#include <windows.h>
#include <oleacc.h>

#include <array>
#include <memory>

namespace win32 {

// Active Accessibility's calls and the COM they hand objects out through, from Windows' own
// libraries, loaded when a screen reader first asks for the window's object. Imported, they
// were loaded at every start, for every player: under Wine 8, 0.6 MiB more peak working set
// and some 15 ms more start-up.
class AccessibilityLibrary final {
public:
    // Empty where a library or a call is missing.
    static std::unique_ptr<AccessibilityLibrary> Load();
    ~AccessibilityLibrary();
    AccessibilityLibrary(const AccessibilityLibrary&) = delete;
    AccessibilityLibrary& operator=(const AccessibilityLibrary&) = delete;

    decltype(&::CreateStdAccessibleObject) CreateStandardObject = nullptr;
    decltype(&::LresultFromObject) ResultFromObject = nullptr;
    decltype(&::AccessibleObjectFromWindow) ObjectFromWindow = nullptr;
    decltype(&::CoInitializeEx) StartCom = nullptr;
    decltype(&::CoUninitialize) EndCom = nullptr;
    decltype(&::CoDisconnectObject) DisconnectObject = nullptr;
    decltype(&::SysAllocStringLen) AllocateString = nullptr;

private:
    AccessibilityLibrary() = default;

    std::array<HMODULE, 3> modules_{};
};

}  // namespace win32
