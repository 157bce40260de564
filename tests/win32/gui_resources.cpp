#include "tests/win32/gui_resources.h"

#include <winternl.h>

#include <cstdint>
#include <vector>

namespace {

// Wine (8.0 in Debian 12, 10.0 in Debian 13) has GetGuiResources as a stub: 0, and
// ERROR_CALL_NOT_IMPLEMENTED. There the objects are counted where Wine keeps them. GDI objects:
// Wine gives each process a handle table of its own, laid out as Windows' shared one, its
// address in the process's PEB; a slot is taken while its type is not 0, and the stock objects
// every process starts with are flagged. USER objects: the process's windows, top-level,
// message-only and their children; its menus, icons and cursors are not seen from outside.
namespace wine {

// Where a 64-bit process's PEB keeps the address of its GDI handle table.
constexpr std::uintptr_t GdiHandleTableInPeb = 0xF8;
constexpr std::size_t GdiHandleSlots = 0x10000;

struct GdiHandleEntry {
    std::uint64_t Object;
    std::uint32_t Owner;
    std::uint16_t Unique;  // the low byte: the type's bits, and the stock flag on top
    std::uint8_t Type;
    std::uint8_t Flags;
    std::uint64_t UserPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::uint16_t StockFlag = 0x80;

template <typename Value>
bool Read(HANDLE process, std::uintptr_t address, Value* value, std::size_t count = 1)
{
    SIZE_T read = 0;
    return ReadProcessMemory(process, reinterpret_cast<const void*>(address), value,
                             sizeof(Value) * count, &read)
           && read == sizeof(Value) * count;
}

std::optional<DWORD> GdiObjects(HANDLE process)
{
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic),
                                  nullptr)
        != 0)
        return std::nullopt;
    std::uint64_t table = 0;
    if (!Read(process, reinterpret_cast<std::uintptr_t>(basic.PebBaseAddress)
                           + GdiHandleTableInPeb,
              &table)
        || table == 0)
        return std::nullopt;
    std::vector<GdiHandleEntry> entries(GdiHandleSlots);
    if (!Read(process, static_cast<std::uintptr_t>(table), entries.data(), entries.size()))
        return std::nullopt;
    DWORD taken = 0;
    for (const GdiHandleEntry& entry : entries) {
        if (entry.Type != 0 && !(entry.Unique & StockFlag))
            ++taken;
    }
    return taken;
}

struct WindowCount {
    DWORD ProcessId;
    DWORD Count;
};

BOOL CALLBACK CountIfOwned(HWND window, LPARAM found)
{
    auto* count = reinterpret_cast<WindowCount*>(found);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == count->ProcessId)
        ++count->Count;
    return TRUE;
}

// A window with its children, all levels, where the process owns it.
BOOL CALLBACK CountWithChildren(HWND window, LPARAM found)
{
    const auto* count = reinterpret_cast<const WindowCount*>(found);
    const DWORD before = count->Count;
    CountIfOwned(window, found);
    if (count->Count != before)
        EnumChildWindows(window, CountIfOwned, found);
    return TRUE;
}

DWORD UserObjects(DWORD processId)
{
    WindowCount count{processId, 0};
    EnumWindows(CountWithChildren, reinterpret_cast<LPARAM>(&count));
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr))
        CountWithChildren(window, reinterpret_cast<LPARAM>(&count));
    return count.Count;
}

}  // namespace wine

}  // namespace

std::optional<GuiResources> CountGuiResources(HANDLE process, DWORD processId)
{
    SetLastError(ERROR_SUCCESS);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    if (gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
        if (gdi == 0 || user == 0)
            return std::nullopt;
        return GuiResources{gdi, user, "GetGuiResources"};
    }
    const std::optional<DWORD> wineGdi = wine::GdiObjects(process);
    if (!wineGdi)
        return std::nullopt;
    return GuiResources{*wineGdi, wine::UserObjects(processId),
                        "the process's GDI handle table and its windows, as Wine lacks "
                        "GetGuiResources"};
}
