/*
 * Passes the length explicitly, so the view needs no terminating null.
 */
#include "window/qt_text.h"

namespace window {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace window
