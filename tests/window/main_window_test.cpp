/*
 * Drives the main window with synthetic input and checks its look, its clock readings and its
 * message boxes. The fixture replaces time with a scripted counter and a wait that returns at
 * once, so a test loads the ticks, clicks, then reads what was recorded. A direct click runs its
 * handler to the end, box included, before it returns. Input posted during the wait stays in the
 * queue until the test processes events, which is how presses made while the thread is held are
 * played back in order. One last test uses the system clock and the real wait.
 */
#include "window/main_window.h"

#include "reaction/system_clock.h"
#include "tests/reaction/oracle.h"
#include "tests/window/box_watcher.h"
#include "tests/window/expected_look.h"
#include "tests/window/qt_printers.h"
#include "window/lamp_shape.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <ostream>
#include <thread>

namespace window {
namespace {

using namespace testing;

// The separator the test run's locale gives: the suite runs under several locales.
QString ExpectedSeparator()
{
    // With the variable set to "." the text expected for 1234 ms is "1.234секунды"; without it the
    // comma is assumed.
    const char* separator = std::getenv("EXPECTED_DECIMAL_SEPARATOR");
    return QString::fromUtf8(separator != nullptr ? separator : ",");
}

// Input made on the window while a command holds the event thread: it is only queued.
void QueueClick(QWidget* target)
{
    const QPointF centre = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(centre);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The queue owns a posted event and deletes it, so each is allocated with new. The release
        // reports no button still held, as Qt does for a real one, and follows the press, since a
        // button clicks on release.
        QCoreApplication::postEvent(target, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress
                                                                ? Qt::LeftButton
                                                                : Qt::NoButton,
                                                            Qt::NoModifier));
    }
}

void QueueKey(QWidget* target, Qt::Key key)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

class MainWindowTest : public ::testing::Test {
protected:
    // The counter and wait callbacks use these fields, so they are declared ahead of the window:
    // built before it and destroyed after it.
    std::deque<std::int32_t> ticks;  // what the fake counter hands out, front first
    int ticksRead = 0;
    std::vector<std::int32_t> waits;
    std::function<void()> duringWait;  // input made while Start holds the thread

    MainWindow window{Timekeeping{
        [this] {
            // Counts each reading, even one that finds the script empty and gets 0, so a test can
            // tell how often the clock was read.
            ++ticksRead;
            const std::int32_t tick = ticks.empty() ? 0 : ticks.front();
            if (!ticks.empty())
                ticks.pop_front();
            return tick;
        },
        [this](std::int32_t ms) {
            // Recorded before the hook runs, so the hook sees waits.size() == 1 during the first
            // wait; StartPressedDuringTheWaitWaitsAgain relies on that.
            waits.push_back(ms);
            if (duringWait)
                duringWait();
        }}};
    BoxWatcher boxes;

    void SetUp() override
    {
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() finds nothing until the window is active, so the tests that
        // read it must not begin earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename Widget = QPushButton>
    Widget* Control(const char* name)
    {
        auto* control = window.findChild<Widget*>(name);
        // ASSERT_NE needs a function returning void, so a wrong name is reported here and the
        // caller gets null.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Click(const char* name) { QTest::mouseClick(Control(name), Qt::LeftButton); }

    // Renders the window afresh for each call. The point indexes device pixels, which match window
    // coordinates only at a scale factor of 1.
    QColor Pixel(QPoint point) { return window.grab().toImage().pixelColor(point); }

    // Runs whatever input was queued while a command held the thread.
    static void HandleQueuedInput() { QCoreApplication::processEvents(); }
};

struct PixelCase {
    const char* why;
    QPoint point;
    QColor colour;
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.why; }

class OpeningLookTest : public MainWindowTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(OpeningLookTest, PixelHasItsDesignedColour)
{
    EXPECT_EQ(Pixel(GetParam().point), GetParam().colour) << GetParam().why;
}

// The outline points are the circles' leftmost pixels. A box 201 by 145 holds a circle of diameter
// 145, so (201 - 145) / 2 = 28 columns stay free on each side and the edge falls at x = 32 + 28 =
// 60. The signal lamp's 193 columns leave 24, giving 384. Row 216 is the middle of both boxes, 144
// + 72.
INSTANTIATE_TEST_SUITE_P(, OpeningLookTest,
    ::testing::Values(
        PixelCase{"window background", {5, 5}, OpeningBackground},
        PixelCase{"background between the circles", {300, 216}, OpeningBackground},
        PixelCase{"response lamp's fill", ResponseCentre, ResponseOpening},
        PixelCase{"response lamp's outline is its fill colour", {32 + 28, 216}, ResponseOpening},
        PixelCase{"corner of the response lamp's box shows the window", {33, 145},
                  OpeningBackground},
        PixelCase{"signal lamp's fill", SignalCentre, SignalOpening},
        PixelCase{"signal lamp's outline is its fill colour", {360 + 24, 216}, SignalOpening},
        PixelCase{"corner of the signal lamp's box shows the window", {552, 145},
                  OpeningBackground},
        PixelCase{"label's opaque green background", {97, 25}, QColor(0, 255, 0)}));

TEST_F(MainWindowTest, LabelIsRedBoldTextSizedToItsOneLine)
{
    auto* label = Control<QLabel>("Label1");
    EXPECT_EQ(label->text(), QString::fromUtf8("Зорвина?"));
    EXPECT_EQ(label->pos(), QPoint(96, 24));
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSizeF(), 48);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);

    const QImage image = window.grab(label->geometry()).toImage();
    int redPixels = 0;
    // Counts exact red only, so blended pixels at the glyph edges drop out; the bound below is
    // loose because glyph shapes depend on the installed font.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            redPixels += image.pixelColor(x, y) == Red ? 1 : 0;
    EXPECT_GT(redPixels, 500);
}

TEST_F(MainWindowTest, WindowIsAFixedToolWindowTitledForm1)
{
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Form1");
    EXPECT_EQ(window.size(), QSize(613, 352));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    // The window types share bits, Qt::Tool being Qt::Popup | Qt::Dialog, so the masked value is
    // compared whole instead of with testFlag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

struct ControlCase {
    const char* name;
    QRect geometry;
    const char* text;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class ControlPlaceTest : public MainWindowTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlPlaceTest, ButtonHasItsPlaceTextAndFont)
{
    const ControlCase& c = GetParam();
    QPushButton* button = Control(c.name);
    EXPECT_EQ(button->geometry(), c.geometry);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->font().pointSizeF(), 13.5);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
}

// The boxes are given unclipped: Command3 ends at 512 + 105 = 617, four columns past the window's
// width of 613, and all four buttons end at 353, one row past its height of 352.
INSTANTIATE_TEST_SUITE_P(, ControlPlaceTest,
                         ::testing::Values(ControlCase{"Command1", {80, 304, 73, 49}, "Старт"},
                                           ControlCase{"Command2", {176, 304, 81, 49}, "Стоп"},
                                           ControlCase{"Command4", {288, 304, 105, 49}, "Сброс"},
                                           // Past the right edge: the window clips it.
                                           ControlCase{"Command3", {512, 312, 105, 41}, "Выход"}));

TEST_F(MainWindowTest, LampsSitInTheirBoxes)
{
    EXPECT_EQ(Control<LampShape>("Shape2")->geometry(), QRect(32, 144, 201, 145));
    EXPECT_EQ(Control<LampShape>("Shape1")->geometry(), QRect(360, 144, 193, 145));
}

TEST_F(MainWindowTest, StartWaitsThenLightsTheSignalLamp)
{
    ticks = {40'000};
    Click("Command1");

    EXPECT_EQ(waits, std::vector<std::int32_t>{3000});
    EXPECT_EQ(window.Clock().StartTick, 40'000);
    EXPECT_EQ(Pixel(SignalCentre), Red);
    EXPECT_EQ(Pixel(ResponseCentre), ResponseOpening);
}

TEST_F(MainWindowTest, MeasuredStopShowsTheTimeThenDarkensTheResponseLamp)
{
    // Start takes 10'000 and Stop 11'234, so 1234 ms is shown as 1.234 seconds, with the locale's
    // separator and no space before the unit.
    ticks = {10'000, 11'234};
    QColor responseWhileOpen;
    // Begins as true, the failing value, so the check below also fails if the hook never runs.
    bool stopDownWhileOpen = true;
    boxes.WhileOpen = [&] {
        responseWhileOpen = Pixel(ResponseCentre);
        stopDownWhileOpen = Control("Command2")->isDown();
    };

    Click("Command1");
    Click("Command2");

    ASSERT_EQ(boxes.Seen.size(), 1U);
    const testing::SeenBox& box = boxes.Seen.front();
    EXPECT_EQ(box.Title, QString::fromUtf8("Время реакции"));
    EXPECT_EQ(box.Text, "1" + ExpectedSeparator() + QString::fromUtf8("234секунды"));
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons, QStringList{QString::fromUtf8("ОК")});
    EXPECT_TRUE(box.Modal);
    EXPECT_EQ(box.Parent, &window);
    EXPECT_FALSE(box.OwnTitleBar) << "the window system frames this box";
    // Wide enough for the whole title in a bold title font beside a frame's four boxes.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    EXPECT_GE(box.Size.width(), title.horizontalAdvance(box.Title) + 4 * title.height());
    EXPECT_EQ(responseWhileOpen, ResponseOpening);
    EXPECT_FALSE(stopDownWhileOpen) << "the pressed button stays down under the box";
    EXPECT_EQ(Pixel(ResponseCentre), DarkRed);
    EXPECT_EQ(Pixel(SignalCentre), Red);
}

TEST_F(MainWindowTest, FalseStartShowsItsBoxAndLeavesTheLamps)
{
    // Equal ticks give an elapsed time of zero, which counts as a false start and not as a time of
    // 0 seconds.
    ticks = {10'000, 10'000};
    Click("Command1");
    Click("Command2");

    ASSERT_EQ(boxes.Seen.size(), 1U);
    EXPECT_EQ(boxes.Seen.front().Title, QString::fromUtf8("Фальстарт"));
    EXPECT_EQ(boxes.Seen.front().Text, QString::fromUtf8("Фальстарт!!!"));
    EXPECT_EQ(Pixel(ResponseCentre), ResponseOpening);
    EXPECT_EQ(Pixel(SignalCentre), Red);
}

TEST_F(MainWindowTest, BoxIsDismissedWithEnterAsWellAsByClick)
{
    boxes.DismissWith = BoxWatcher::PressEnter;
    // Stop without Start measures from the initial start tick of 0: 500 - 0 = 500 ms, shown as 0.5
    // with the trailing zeros dropped.
    ticks = {500};
    Click("Command2");

    ASSERT_EQ(boxes.Seen.size(), 1U);
    EXPECT_EQ(boxes.Seen.front().Text, "0" + ExpectedSeparator() + QString::fromUtf8("5секунды"));
    EXPECT_EQ(Pixel(ResponseCentre), DarkRed);
}

struct ResetCase {
    const char* why;
    std::function<void(MainWindow&)> press;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.why; }

class ResetTest : public MainWindowTest, public ::testing::WithParamInterface<ResetCase> {
public:
    void PressReset() { GetParam().press(window); }
};

TEST_P(ResetTest, RecoloursBothLampsAndKeepsTheClock)
{
    ticks = {1000, 1500};
    Click("Command1");
    Click("Command2");
    PressReset();

    EXPECT_EQ(Pixel(SignalCentre), SignalAfterReset);
    EXPECT_EQ(Pixel(ResponseCentre), ResponseAfterReset);
    EXPECT_EQ(window.Clock().StartTick, 1000);
    EXPECT_EQ(window.Clock().ElapsedMs, 500);
}

INSTANTIATE_TEST_SUITE_P(, ResetTest,
    ::testing::Values(
        ResetCase{"mouse click", [](MainWindow& w) {
                      QTest::mouseClick(w.findChild<QPushButton*>("Command4"), Qt::LeftButton);
                  }},
        ResetCase{"Esc anywhere in the window",
                  [](MainWindow& w) {
                      // As a window manager does once the box has gone.
                      w.activateWindow();
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                      QTest::keyClick(&w, Qt::Key_Escape);
                  }},
        ResetCase{"Space on the focused button", [](MainWindow& w) {
                      auto* reset = w.findChild<QPushButton*>("Command4");
                      reset->setFocus();
                      QTest::keyClick(reset, Qt::Key_Space);
                  }},
        ResetCase{"programmatic click, as an accessibility action", [](MainWindow& w) {
                      w.findChild<QPushButton*>("Command4")->click();
                  }}));

TEST_F(MainWindowTest, FocusStartsOnStartAndTabGoesStopExitResetAndAround)
{
    EXPECT_EQ(QApplication::focusWidget(), Control("Command1"));
    // The order is not left to right: Exit, at x = 512, comes before Reset, at x = 288. Each Tab
    // goes to whichever widget now has the focus, so one wrong step also upsets those after it.
    for (const char* next : {"Command2", "Command3", "Command4", "Command1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Control(next)) << next;
    }
}

TEST_F(MainWindowTest, PressReleasedOffTheButtonIsNoClick)
{
    QPushButton* start = Control("Command1");
    QTest::mousePress(start, Qt::LeftButton);
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(-20, -20));

    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(start->isDown());
}

// Stop reports its click before drawing itself released; it must still be drawn released, at
// the next repaint, while its box is open, however it was pressed.
struct StopPressCase {
    const char* why;
    std::function<void(QPushButton*)> press;
};

void PrintTo(const StopPressCase& c, std::ostream* out) { *out << c.why; }

class StopPressTest : public MainWindowTest, public ::testing::WithParamInterface<StopPressCase> {};

TEST_P(StopPressTest, ReportsAndIsRedrawnReleasedUnderTheBox)
{
    QPushButton* stop = Control("Command2");
    // Both start at the failing value, so a hook that never ran cannot pass.
    bool drawableWhileOpen = false, downWhileOpen = true;
    boxes.WhileOpen = [&] {
        drawableWhileOpen = stop->updatesEnabled();
        downWhileOpen = stop->isDown();
    };
    GetParam().press(stop);

    EXPECT_EQ(boxes.Seen.size(), 1U);
    // One reading means one click: reporting it early must not be followed by a second report when
    // the release is completed.
    EXPECT_EQ(ticksRead, 1);
    EXPECT_TRUE(drawableWhileOpen) << "the button would stay drawn pressed under the box";
    EXPECT_FALSE(downWhileOpen);
}

INSTANTIATE_TEST_SUITE_P(, StopPressTest,
    ::testing::Values(StopPressCase{"mouse click",
                                    [](QPushButton* stop) {
                                        QTest::mouseClick(stop, Qt::LeftButton);
                                    }},
                      StopPressCase{"Space on the focused button", [](QPushButton* stop) {
                                        stop->setFocus();
                                        QTest::keyClick(stop, Qt::Key_Space);
                                    }}));

TEST_F(MainWindowTest, StopReleasedOffTheButtonIsNoClickAndIsRedrawn)
{
    QPushButton* stop = Control("Command2");
    QTest::mousePress(stop, Qt::LeftButton);
    QTest::mouseRelease(stop, Qt::LeftButton, {}, QPoint(-20, -20));

    EXPECT_EQ(ticksRead, 0);
    EXPECT_TRUE(boxes.Seen.empty());
    EXPECT_FALSE(stop->isDown());
    // With updates off Qt would not repaint the button, so a cancelled press must leave them on
    // too, or the button would keep its pressed look.
    EXPECT_TRUE(stop->updatesEnabled());
}

TEST_F(MainWindowTest, SpaceOnTheFocusedButtonPressesIt)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(waits.size(), 1U);
}

TEST_F(MainWindowTest, EscWhileABoxIsOpenActsOnTheBoxOnly)
{
    // A box with a single button treats Esc as that button. Had the key reached the window as
    // well, Reset would have replaced red and dark red with its own two colours.
    boxes.DismissWith = BoxWatcher::PressEscape;
    ticks = {1000, 1250};
    Click("Command1");
    Click("Command2");

    EXPECT_EQ(boxes.Seen.size(), 1U);
    EXPECT_EQ(Pixel(SignalCentre), Red);
    EXPECT_EQ(Pixel(ResponseCentre), DarkRed);
}

TEST_F(MainWindowTest, ClicksOnTheLampsAndTheLabelDoNothing)
{
    for (const char* name : {"Shape1", "Shape2", "Label1"})
        QTest::mouseClick(Control<QWidget>(name), Qt::LeftButton);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 100));
    // Seeing nothing happen at once is not enough; this also runs whatever the clicks may have
    // posted.
    HandleQueuedInput();

    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(ticksRead, 0);
    EXPECT_TRUE(boxes.Seen.empty());
    EXPECT_EQ(Pixel(SignalCentre), SignalOpening);
    EXPECT_EQ(Pixel(ResponseCentre), ResponseOpening);
}

TEST_F(MainWindowTest, StopPressedDuringTheWaitIsAnsweredAfterIt)
{
    ticks = {5000, 5000};
    // The click is posted inside Start's wait, so Start reads the first 5000 and Stop reads the
    // second when the queue runs. The difference is zero: a press made before the signal ends as a
    // false start.
    duringWait = [this] { QueueClick(Control("Command2")); };
    Click("Command1");
    EXPECT_TRUE(boxes.Seen.empty());

    HandleQueuedInput();
    ASSERT_EQ(boxes.Seen.size(), 1U);
    EXPECT_EQ(boxes.Seen.front().Text, QString::fromUtf8("Фальстарт!!!"));
}

TEST_F(MainWindowTest, StartPressedDuringTheWaitWaitsAgain)
{
    ticks = {1000, 4000};
    duringWait = [this] {
        // Without this condition the second wait would queue a third Start, and so on, and the
        // queue would never run dry.
        if (waits.size() == 1)
            QueueClick(Control("Command1"));
    };
    Click("Command1");
    HandleQueuedInput();

    EXPECT_EQ(waits, (std::vector<std::int32_t>{3000, 3000}));
    EXPECT_EQ(window.Clock().StartTick, 4000);
}

TEST_F(MainWindowTest, EscDuringTheWaitResetsRightAfterIt)
{
    ticks = {1000};
    duringWait = [this] { QueueKey(QApplication::focusWidget(), Qt::Key_Escape); };
    Click("Command1");
    HandleQueuedInput();

    // Reset's colour rather than red shows that Esc was handled after Start had lit the lamp; a
    // reset during the wait would have been painted over.
    EXPECT_EQ(Pixel(SignalCentre), SignalAfterReset);
    EXPECT_EQ(Pixel(ResponseCentre), ResponseAfterReset);
    EXPECT_EQ(window.Clock().StartTick, 1000);
}

TEST_F(MainWindowTest, ExitEndsAndNothingQueuedBehindItRuns)
{
    QSignalSpy ended(&window, &MainWindow::Ended);
    ticks = {1000, 1200};
    duringWait = [this] {
        QueueClick(Control("Command3"));
        QueueClick(Control("Command2"));
    };
    Click("Command1");
    HandleQueuedInput();

    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(boxes.Seen.empty());
    // Start's reading is the only one: Exit was queued ahead of Stop, so the 1200 meant for Stop
    // stays in the script.
    EXPECT_EQ(ticksRead, 1);
}

TEST_F(MainWindowTest, CloseBoxEndsTheProgram)
{
    QSignalSpy ended(&window, &MainWindow::Ended);
    window.close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(waits.empty());
}

// The system's own wait, once: it holds the thread for the full three seconds, and a Stop
// pressed meanwhile reads the clock only after the signal.
TEST(MainWindowSystemTimeTest, RealWaitHoldsTheThreadAndQueuesTheStop)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point waitEnded;
    MainWindow* target = nullptr;
    // The lambda reaches the window through a pointer because it is created before the window
    // exists; the pointer is set below, before any click can start a wait. The Stop click is
    // queued before the wait begins, so it is pending for the whole three seconds.
    MainWindow window(Timekeeping{reaction::SystemTick, [&](std::int32_t ms) {
                                      QueueClick(target->findChild<QPushButton*>("Command2"));
                                      reaction::SystemWait(ms);
                                      waitEnded = Clock::now();
                                  }});
    target = &window;
    BoxWatcher boxes;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const Clock::time_point pressed = Clock::now();
    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_GE(Clock::now() - pressed, std::chrono::milliseconds(3000));
    EXPECT_TRUE(boxes.Seen.empty());

    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Seen.size(), 1U);
    const std::int32_t elapsed =
        reaction::testing::OracleElapsed(window.Clock().StartTick, window.Clock().StopTick);
    // Zero is allowed, since both readings can fall on the same tick. Had Start read the clock
    // before its wait, the difference would be about 3000 or more, so the upper bound tells the
    // two orders apart.
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, 1000);
    EXPECT_EQ(window.Clock().ElapsedMs, elapsed);
}

}  // namespace
}  // namespace window
