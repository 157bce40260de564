#pragma once

#include "form/form1.h"
#include "win32/gdi_objects.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>

namespace win32 {

// A fixed tool window: a small title with a close box alone, not resizable, off the taskbar.
inline constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD FormExtendedStyle = WS_EX_TOOLWINDOW;

RECT ToRect(form::PixelRect place);

// The form on a window of the Windows API: its size, background, label and buttons in their
// fonts and colours, laid out from the form's twips at the window's density and again whenever
// that changes. The game's window is made of it, and so is the bench's floor of that window.
class FormControls final {
public:
    FormControls();

    // Creates the label and the buttons, in tab order, as children of `window`, and lays the
    // window out at its density; false where the system refuses a control.
    bool Create(HWND window);
    // The window's frame at `topLeft`, around the form's client area at `dpi`, and every
    // control in its place and font for that density.
    void LayOut(int dpi, POINT topLeft);
    // The window's answer to the messages that ask for the form's background and the label's
    // colours; nothing for any other message.
    std::optional<LRESULT> AnswerColours(UINT message, WPARAM wParam) const;

    // Which of form::Buttons sent a WM_COMMAND with this id.
    std::optional<std::size_t> ButtonOfId(int id) const;
    const std::array<HWND, form::Buttons.size()>& Buttons() const { return buttons_; }

private:
    HWND window_ = nullptr;
    HWND label_ = nullptr;
    std::array<HWND, form::Buttons.size()> buttons_{};
    Brush background_;
    Brush labelBackground_;
    Font labelFont_;
    Font buttonFont_;
};

}  // namespace win32
