#pragma once

#include <windows.h>

#include <optional>
#include <string>

// How many GDI and USER objects another process holds, for a test that looks for leaks.
struct GuiResources {
    DWORD GdiObjects;
    DWORD UserObjects;
    // How they were counted: "GetGuiResources", or the stand-in where the system lacks it.
    std::string CountedBy;
};

// PROCESS is opened with PROCESS_QUERY_INFORMATION and PROCESS_VM_READ; nothing where it
// cannot be read.
std::optional<GuiResources> CountGuiResources(HANDLE process, DWORD processId);
