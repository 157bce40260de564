#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The game's texts are UTF-8; the system's wide calls take UTF-16.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace win32
