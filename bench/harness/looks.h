#pragma once

#include <cstdint>

namespace bench {

// What the harness looks for on the screen, as 0xRRGGBB: the game's lamp in its three states,
// the background every window under test shares, and the dark of the raw clients' squares,
// a colour no compositor's own picture has.
constexpr std::uint32_t SignalOpening = 0x00FFFF, SignalRed = 0xFF0000, SignalReset = 0x00D7FF,
                        BareBackground = 0xC0FFC0, RawDark = 0x203040;

// The client area of the game and of its peers.
constexpr int WindowWidth = 613, WindowHeight = 352;

// The side of the raw Wayland client's square, its whole window.
constexpr int RawSide = 64;

}  // namespace bench
