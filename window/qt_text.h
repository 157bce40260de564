#pragma once

#include <QString>

#include <string_view>

namespace window {

// The form's texts are UTF-8; Qt's are UTF-16.
QString FromUtf8(std::string_view text);

}  // namespace window
