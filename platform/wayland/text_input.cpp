#include "platform/wayland/text_input.h"

#include <QLoggingCategory>

namespace platform::wayland {

void SilenceTextInputWarnings()
{
    // Rules set here still give way to the user's own QT_LOGGING_RULES.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
}

}  // namespace platform::wayland
