/*
 * Drives the game's window inside the program's own frame: its layout, focus, closing and message
 * box. The fixture gives the window a clock that stands still, shows the frame and waits until it
 * is active. A box watcher lives alongside, so a click that opens a modal box returns to the test
 * once the watcher has dismissed it.
 */
#include "frame/own_frame.h"

#include "tests/window/box_watcher.h"
#include "tests/window/expected_look.h"
#include "tests/window/qt_printers.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace window {
namespace {

using namespace testing;
using frame::OwnFrame;
using frame::TitleBar;

// The game's window in the frame the program draws where the compositor draws none, as main()
// puts it there: the window and its box as the player meets them.
class OwnFrameTest : public ::testing::Test {
protected:
    // Every reading is 1000 and a wait returns at once, so the tests never depend on real time.
    MainWindow window{Timekeeping{[] { return 1000; }, [](std::int32_t) {}},
                      BoxFrame::OwnTitleBar};
    // Holds a reference to the window, so it must be declared after it: built later, destroyed
    // earlier.
    OwnFrame frame{window};
    BoxWatcher boxes;

    void SetUp() override
    {
        frame.show();
        frame.activateWindow();
        // Keyboard focus exists only in an active window, so the focus test would find no focus
        // widget without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    QWidget* TitleBarOf(QWidget& top) { return top.findChild<QWidget*>("TitleBar"); }
};

TEST_F(OwnFrameTest, TitleBarOverAnUnchangedClientAreaWithACloseBoxAlone)
{
    QWidget* titleBar = TitleBarOf(frame);
    ASSERT_NE(titleBar, nullptr);
    // The client area starts right below the bar: with a bar 24 high, the window sits at (0, 24)
    // and the frame is 613 by 376.
    EXPECT_EQ(window.geometry(), QRect(QPoint(0, titleBar->height()), QSize(613, 352)));
    EXPECT_EQ(frame.size(), QSize(613, titleBar->height() + 352));
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
    EXPECT_EQ(frame.windowTitle(), "Form1");
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    // No box but the close box: nothing here minimises or maximises.
    const QList<QAbstractButton*> boxesInTheBar = titleBar->findChildren<QAbstractButton*>();
    ASSERT_EQ(boxesInTheBar.size(), 1);
    EXPECT_EQ(boxesInTheBar.front()->objectName(), "CloseBox");
    EXPECT_EQ(boxesInTheBar.front()->accessibleName(), QString::fromUtf8("Закрыть"));
    EXPECT_LT(titleBar->height(), 30) << "a tool window's title bar is a low one";
    // The lookup went by object name, and this cast checks nothing: the widget named TitleBar must
    // really be a frame::TitleBar.
    EXPECT_GE(titleBar->width(), static_cast<TitleBar*>(titleBar)->NeededWidth());
}

TEST_F(OwnFrameTest, FocusStillStartsOnStartAndTheWindowStillPlays)
{
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>("Command1"));
    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // Grabbed from the window, not the frame, because the lamp centres are in window coordinates.
    // The image is indexed in device pixels, so this point is the lamp's centre only at scale 1.
    EXPECT_EQ(window.grab().toImage().pixelColor(SignalCentre), Red);
}

TEST_F(OwnFrameTest, DoubleClickOnTheTitleChangesNothing)
{
    const QRect before = frame.geometry();
    QWidget* titleBar = TitleBarOf(frame);
    QTest::mouseDClick(titleBar, Qt::LeftButton, {}, QPoint(40, titleBar->height() / 2));
    // Lets a queued resize or state change take effect before the comparison.
    QCoreApplication::processEvents();

    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
    EXPECT_EQ(frame.geometry(), before);
    EXPECT_EQ(window.size(), QSize(613, 352));
}

struct CloseCase {
    const char* why;
    std::function<void(OwnFrame&)> close;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.why; }

class OwnFrameCloseTest : public OwnFrameTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OwnFrameCloseTest, ClosingTheFrameEndsTheGame)
{
    QSignalSpy ended(&window, &MainWindow::Ended);
    GetParam().close(frame);
    // Exactly one: neither a lost signal nor a second one for the same close passes.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(, OwnFrameCloseTest,
    ::testing::Values(CloseCase{"the close box",
                                [](OwnFrame& f) {
                                    QTest::mouseClick(f.findChild<QAbstractButton*>("CloseBox"),
                                                      Qt::LeftButton);
                                }},
                      CloseCase{"a close request from the compositor",
                                [](OwnFrame& f) { f.close(); }}));

TEST_F(OwnFrameTest, TheBoxHasTheSameTitleBarAndShowsItsWholeTitle)
{
    // Returns only after the box has been dismissed, so Seen is already filled below.
    QTest::mouseClick(window.findChild<QPushButton*>("Command2"), Qt::LeftButton);

    ASSERT_EQ(boxes.Seen.size(), 1U);
    const SeenBox& box = boxes.Seen.front();
    EXPECT_TRUE(box.Frameless);
    // Must stop the test here: without an own title bar the needed width stays 0, and the width
    // comparison would pass for any box.
    ASSERT_TRUE(box.OwnTitleBar);
    EXPECT_GE(box.Size.width(), box.TitleBarNeedsWidth);
    // The text and the button are as ever.
    EXPECT_EQ(box.Title, QString::fromUtf8("Время реакции"));
    EXPECT_EQ(box.Buttons, QStringList{QString::fromUtf8("ОК")});
    EXPECT_TRUE(box.Modal);
}

}  // namespace
}  // namespace window
