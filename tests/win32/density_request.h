#pragma once

// What density_probe asks of density_hook, the hook it sets on the game's thread. A request is
// posted to the game's window, its whole content in the two parameters: a posted message's
// parameters reach the other process as they are, where data a pointer leads to would not.
// The hook takes it out of the game's queue before the window sees it, and answers with
// WM_COPYDATA, lines of UTF-16 text, to the probe's window named in the request.

#include <windows.h>

#include <cstdint>

namespace density {

inline constexpr wchar_t RequestMessage[] = L"ReactionGameDensityProbeRequest";
inline constexpr ULONG_PTR AnswerTag = 0x41474450;  // the copy's dwData

enum class Verb : std::uint8_t {
    // Sends the window WM_DPICHANGED from its own thread, the rectangle in its address space,
    // as the system does when the window moves to a monitor of another density.
    ChangeDensity = 1,
    // Each child's font as the child holds it (WM_GETFONT), and what that font is.
    ReportFonts,
};

struct Request {
    Verb What;
    std::uint16_t Dpi;
    RECT Suggested;  // each edge within 16 bits, as on any screen
    HWND AnswerWindow;
};

// A window handle has 32 significant bits in every process, 64-bit or not, so that
// programs of both kinds can pass handles to each other; it is sign-extended, as
// LongToHandle does.
inline void Pack(const Request& request, WPARAM& wParam, LPARAM& lParam)
{
    const auto handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
        request.AnswerWindow));
    wParam = (std::uint64_t{static_cast<std::uint8_t>(request.What)} << 48)
             | (std::uint64_t{request.Dpi} << 32) | handle;
    const auto edge = [](LONG value, int shift) {
        return std::uint64_t{static_cast<std::uint16_t>(value)} << shift;
    };
    lParam = static_cast<LPARAM>(edge(request.Suggested.left, 0) | edge(request.Suggested.top, 16)
                                 | edge(request.Suggested.right, 32)
                                 | edge(request.Suggested.bottom, 48));
}

inline Request Unpack(WPARAM wParam, LPARAM lParam)
{
    const auto bits = static_cast<std::uint64_t>(lParam);
    const auto edge = [bits](int shift) {
        return LONG{static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> shift))};
    };
    return {static_cast<Verb>(static_cast<std::uint8_t>(wParam >> 48)),
            static_cast<std::uint16_t>(wParam >> 32),
            {edge(0), edge(16), edge(32), edge(48)},
            reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(
                static_cast<std::uint32_t>(wParam))))};
}

// The exported hook procedure, as GetProcAddress finds it.
inline constexpr char HookName[] = "DensityHook";

}  // namespace density
