#include "platform/wayland/text_input.h"

#include "platform/wayland/compositor_globals.h"

#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QVersionNumber>

namespace platform::wayland {

namespace {

// The first Qt whose Wayland platform speaks zwp_text_input_v3 to every compositor that
// offers it, and warns as above; Qt 6.4 (Debian 12) says nothing there.
const QVersionNumber WarningTextInput(6, 8);

}  // namespace

void SilenceTextInputWarnings()
{
    if (!OnWayland() || QLibraryInfo::version() < WarningTextInput)
        return;
    // Rules set here still give way to the user's own QT_LOGGING_RULES.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
}

}  // namespace platform::wayland
