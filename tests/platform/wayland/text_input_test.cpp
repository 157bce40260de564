#include "platform/wayland/text_input.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

// Off Wayland nothing speaks the text input that warns, and a user's rules are all there is.
TEST(TextInputWarningsTest, OffWaylandTheTextInputCategoryStillWarns)
{
    SilenceTextInputWarnings();

    EXPECT_TRUE(QLoggingCategory("qt.qpa.wayland.textinput").isWarningEnabled());
}

}  // namespace
}  // namespace platform::wayland
