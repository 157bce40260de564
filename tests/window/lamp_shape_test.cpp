#include "window/lamp_shape.h"

#include "tests/window/expected_look.h"
#include "tests/window/qt_printers.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace window {
namespace {

using namespace testing;

// The rows (or columns) of a lamp's box that show its colour, in device pixels.
struct Extent {
    int first = -1, last = -1;
    int firstRun = 0, lastRun = 0;  // how many coloured pixels the outermost lines hold
};

Extent ColouredExtent(const QImage& image, QRect box, QColor colour, bool rows)
{
    Extent extent;
    const int lines = rows ? box.height() : box.width();
    const int along = rows ? box.width() : box.height();
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int i = 0; i < along; ++i) {
            const QPoint p = rows ? QPoint(box.left() + i, box.top() + line)
                                  : QPoint(box.left() + line, box.top() + i);
            run += image.pixelColor(p) == colour ? 1 : 0;
        }
        if (run == 0)
            continue;
        if (extent.first < 0) {
            extent.first = line;
            extent.firstRun = run;
        }
        extent.last = line;
        extent.lastRun = run;
    }
    return extent;
}

struct LampCase {
    const char* name;
    QRect place;  // logical pixels, as the window lays the lamp out
    QColor colour;
};

void PrintTo(const LampCase& c, std::ostream* out) { *out << c.name; }

class LampAtScaleTest : public ::testing::TestWithParam<LampCase> {};

// Runs at whatever QT_SCALE_FACTOR the test was started with.
TEST_P(LampAtScaleTest, IsAWholeCircleCentredInItsBox)
{
    const LampCase& c = GetParam();
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect box(QPoint(int(c.place.left() * ratio), int(c.place.top() * ratio)),
                    QPoint(int(std::ceil((c.place.right() + 1) * ratio)) - 1,
                           int(std::ceil((c.place.bottom() + 1) * ratio)) - 1));
    const int diameter = int(std::min(c.place.width(), c.place.height()) * ratio);
    SCOPED_TRACE(::testing::Message() << "scale " << ratio << ", diameter " << diameter);

    for (bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "columns");
        const Extent extent = ColouredExtent(image, box, c.colour, rows);
        ASSERT_GE(extent.first, 0) << "no pixel of the lamp's colour";
        // Whole: as many lines as the diameter, the outermost ones alike at both ends.
        EXPECT_NEAR(extent.last - extent.first + 1, diameter, 1);
        EXPECT_NEAR(extent.firstRun, extent.lastRun, 1);
        // Centred where the layout puts it.
        const double centre = (extent.first + extent.last + 1) / 2.0;
        const double expected = (rows ? c.place.height() : c.place.width()) * ratio / 2;
        EXPECT_NEAR(centre, expected, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(, LampAtScaleTest,
                         ::testing::Values(LampCase{"response lamp, wider than high",
                                                    {32, 144, 201, 145}, ResponseOpening},
                                           LampCase{"signal lamp, an odd-sized box",
                                                    {360, 144, 193, 145}, SignalOpening}));

// What a screen reader reads of the lamps; that it hears each change is tested over AT-SPI.
TEST(LampAccessibilityTest, EachLampHasARussianNameAndSaysItsColour)
{
    MainWindow window;
    struct {
        const char* lamp;
        const char* name;
        const char* description;
    } const lamps[] = {{"Shape1", "Сигнальная лампа", "Цвет: голубой"},
                       {"Shape2", "Лампа ответа", "Цвет: тёмно-пурпурный"}};
    for (const auto& lamp : lamps) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(window.findChild<LampShape*>(lamp.lamp));
        ASSERT_NE(accessible, nullptr) << lamp.lamp;
        EXPECT_EQ(accessible->role(), QAccessible::Graphic) << lamp.lamp;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(lamp.name));
        EXPECT_EQ(accessible->text(QAccessible::Description),
                  QString::fromUtf8(lamp.description));
    }

    // The description follows the fill.
    window.findChild<LampShape*>("Shape1")->SetFill(reaction::Rgb(255, 0, 0));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.findChild<LampShape*>("Shape1"))
                  ->text(QAccessible::Description),
              QString::fromUtf8("Цвет: красный"));
}

}  // namespace
}  // namespace window
