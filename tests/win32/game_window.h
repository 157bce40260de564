#pragma once

// The game's window as the probes that read it from another process find it.

#include <windows.h>

// Looked for again for a few seconds before giving up, as the rig retries its window probe:
// once, under load on two cores, a reader found no window where the probe before it had just
// read one. Null if none appears.
inline HWND FindGameWindow()
{
    constexpr int Tries = 50;
    constexpr DWORD PauseMs = 100;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (const HWND window = FindWindowW(nullptr, L"Form1"))
            return window;
        Sleep(PauseMs);
    }
    return nullptr;
}
