#include "app/wayland_text_input.h"

#include <QLoggingCategory>

namespace app {

void SilenceTextInputWarnings()
{
    // Rules set here still give way to the user's own QT_LOGGING_RULES.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
}

}  // namespace app
