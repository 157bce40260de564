#pragma once

namespace platform::wayland {

// Qt 6.8's Wayland text input (zwp_text_input_v3) warns on standard error whenever mutter 48
// sends it a leave for a surface already gone, as it does each time the result box closes:
// "Got leave event for surface 0x0". The game takes no text anywhere, so nothing that category
// says concerns its player; on Qt's Wayland platform from 6.8 on, where that text input is
// spoken, its warnings are turned off, and every other message stays. Called once the
// application is made, when the platform is known; elsewhere it does nothing.
void SilenceTextInputWarnings();

}  // namespace platform::wayland
