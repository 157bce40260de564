/*
 * Loads three system libraries and looks up seven calls in them, all or nothing: Load returns an
 * object with every pointer set, or null. The object owns the module handles, so the pointers hold
 * only while it lives.
 */
#include "win32/accessibility_library.h"

#include <algorithm>

namespace win32 {

namespace {

// Through the generic function type, which no call has, as GetProcAddress's own does not.
template <typename Function>
bool Find(HMODULE module, const char* name, Function& function)
{
    const auto generic = reinterpret_cast<void (*)()>(GetProcAddress(module, name));
    function = reinterpret_cast<Function>(generic);
    return function != nullptr;
}

}  // namespace

std::unique_ptr<AccessibilityLibrary> AccessibilityLibrary::Load()
{
    // Owned from the start, so that an early return frees whichever modules did load.
    std::unique_ptr<AccessibilityLibrary> library(new AccessibilityLibrary);
    // These names are references into modules_, so each handle lands where the destructor looks.
    auto& [oleacc, ole32, oleaut32] = library->modules_;
    // From the system's folder alone, never the program's or the current one.
    oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (std::find(library->modules_.begin(), library->modules_.end(), nullptr)
        != library->modules_.end())
        return nullptr;
    const bool found = Find(oleacc, "CreateStdAccessibleObject", library->CreateStandardObject)
                       && Find(oleacc, "LresultFromObject", library->ResultFromObject)
                       && Find(oleacc, "AccessibleObjectFromWindow", library->ObjectFromWindow)
                       && Find(ole32, "CoInitializeEx", library->StartCom)
                       && Find(ole32, "CoUninitialize", library->EndCom)
                       && Find(ole32, "CoDisconnectObject", library->DisconnectObject)
                       && Find(oleaut32, "SysAllocStringLen", library->AllocateString);
    // Without the move the conditional would copy the unique_ptr, which does not compile.
    return found ? std::move(library) : nullptr;
}

AccessibilityLibrary::~AccessibilityLibrary()
{
    // An entry is null where its library did not load and Load gave up.
    for (HMODULE module : modules_) {
        if (module)
            FreeLibrary(module);
    }
}

}  // namespace win32
