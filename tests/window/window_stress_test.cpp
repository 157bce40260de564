// Random real input on the real window, against a small model of what the player should see:
// the lamps' colours, the focused button and the message boxes.
#include "window/main_window.h"

#include "tests/reaction/oracle.h"
#include "tests/reaction/stress_seed.h"
#include "tests/window/box_watcher.h"
#include "tests/window/expected_look.h"
#include "tests/window/qt_printers.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

namespace window {
namespace {

// A lower bound: a press and the dismissal of its box each count, so the last pass can end at
// 2001.
constexpr int EventCount = 2000;

using namespace testing;

// Buttons in tab order, and the command each one runs.
enum class Button { Start, Stop, Exit, Reset };
// The order must match Button, since an index here is cast to Button and also serves as the focus
// index.
constexpr std::array<const char*, 4> TabOrder{"Command1", "Command2", "Command3", "Command4"};

// SendRandomInput picks with Pick(5), so a new kind needs that number raised to be reached.
enum class Input { ClickButton, ClickInert, Tab, Space, Esc };
constexpr std::array<const char*, 4> InertPlaces{"Shape1", "Shape2", "Label1", "Form1"};

// What the player should see right after opening. The start tick of 0 matters too: a Stop before
// any Start is measured from it.
struct WindowModel {
    QColor signal = SignalOpening;
    QColor response = ResponseOpening;
    std::int32_t startTick = 0;
    int focus = 0;  // index into TabOrder
};

class WindowStressTest : public ::testing::Test {
protected:
    // The one source of every choice, box dismissals included, so an added or removed draw shifts
    // all that follow.
    std::mt19937_64 random{reaction::testing::StressSeed("WindowStressTest")};
    // The window's clock returns this value, and it stays fixed during a press, so Press sets it
    // before sending the input.
    std::int32_t nextTick = 0;
    std::unique_ptr<MainWindow> window;
    WindowModel model;
    testing::BoxWatcher boxes;
    int events = 0;
    int games = 0;

    // The count must not be zero, as it is the divisor.
    std::uint64_t Pick(std::uint64_t count) { return random() % count; }

    void OpenWindow()
    {
        // The new window is built before the assignment destroys the old one. The wait does
        // nothing, so no test time is spent in it.
        window = std::make_unique<MainWindow>(
            Timekeeping{[this] { return nextTick; }, [](std::int32_t) {}});
        model = {};
        ++games;
        window->show();
        ActivateWindow();
    }

    // As a window manager does when the window opens or a box over it closes.
    void ActivateWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QPushButton* ButtonAt(int index) { return window->findChild<QPushButton*>(TabOrder[index]); }

    // Box dismissals are input too: by the OK button, Enter, Esc or Space.
    void DismissRandomly(QMessageBox& box)
    {
        // This runs inside the press that opened the box, so the count can rise by two in one
        // SendRandomInput.
        ++events;
        switch (Pick(4)) {
        case 0: testing::BoxWatcher::ClickOk(box); break;
        case 1: testing::BoxWatcher::PressEnter(box); break;
        case 2: testing::BoxWatcher::PressEscape(box); break;
        default: QTest::keyClick(box.button(QMessageBox::Ok), Qt::Key_Space); break;
        }
    }

    // Presses one button through `press`, checks what it showed and updates the model.
    void Press(Button button, const std::function<void()>& press)
    {
        // A third of the draws force a zero offset, which the even pick below 10,000 would give
        // only once in 10,000 times.
        nextTick = reaction::testing::TickAfter(
            model.startTick, Pick(3) == 0 ? 0 : static_cast<std::uint32_t>(Pick(10'000)));
        // Taken before the press, because the box opens and is dismissed before press() returns.
        const std::size_t boxesBefore = boxes.Seen.size();
        QSignalSpy ended(window.get(), &MainWindow::Ended);
        press();

        switch (button) {
        case Button::Start:
            model.signal = Red;
            model.startTick = nextTick;
            break;
        case Button::Stop: {
            // Checked first because back() on an empty list is undefined.
            ASSERT_EQ(boxes.Seen.size(), boxesBefore + 1) << "no box after Stop";
            const std::int32_t elapsed = reaction::testing::OracleElapsed(model.startTick, nextTick);
            const QString expected =
                elapsed == 0 ? QString::fromUtf8("Фальстарт!!!")
                             : QString::fromStdString(reaction::testing::OracleSeconds(elapsed, ','))
                                   + QString::fromUtf8("секунды");
            ASSERT_EQ(boxes.Seen.back().Text, expected);
            // A false start leaves the response lamp in whatever colour it had.
            if (elapsed != 0)
                model.response = DarkRed;
            ActivateWindow();
            break;
        }
        // The start tick is kept, so a Stop after Reset is still measured from the last Start.
        case Button::Reset:
            model.signal = SignalAfterReset;
            model.response = ResponseAfterReset;
            break;
        case Button::Exit:
            ASSERT_EQ(ended.count(), 1);
            ASSERT_FALSE(window->isVisible());
            // Replaces the model as well, putting the focus back to 0, so nothing may update the
            // model after this.
            OpenWindow();
            return;
        }
        // For the buttons other than Stop this proves that no box appeared.
        ASSERT_EQ(boxes.Seen.size(), boxesBefore + (button == Button::Stop ? 1 : 0));
    }

    // Exit ends the game, so it is pressed more rarely than the other buttons, as in play.
    bool SkipsExit(int index) { return index == static_cast<int>(Button::Exit) && Pick(8) != 0; }

    void SendRandomInput()
    {
        switch (static_cast<Input>(Pick(5))) {
        case Input::ClickButton: {
            const int index = static_cast<int>(Pick(TabOrder.size()));
            // A skipped press is not counted as an event, so the loop simply draws again.
            if (SkipsExit(index))
                return;
            ++events;
            // Set before Press: an Exit resets the model there, and a later assignment would put
            // the old focus on the new window.
            model.focus = index;
            Press(static_cast<Button>(index),
                  [&] { QTest::mouseClick(ButtonAt(index), Qt::LeftButton); });
            break;
        }
        case Input::ClickInert: {
            ++events;
            const char* name = InertPlaces[Pick(InertPlaces.size())];
            // findChild searches only below the window, so the window's own name is compared
            // first.
            QWidget* place = window->objectName() == name ? window.get()
                                                          : window->findChild<QWidget*>(name);
            // Empty space between the circles, for the window itself.
            const QPoint point = place == window.get() ? QPoint(300, 216) : place->rect().center();
            QTest::mouseClick(place, Qt::LeftButton, {}, point);
            break;
        }
        case Input::Tab:
            ++events;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Wraps from the last button to the first: (3 + 1) % 4 is 0.
            model.focus = (model.focus + 1) % static_cast<int>(TabOrder.size());
            break;
        case Input::Space: {
            if (SkipsExit(model.focus))
                return;
            ++events;
            Press(static_cast<Button>(model.focus),
                  [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
            break;
        }
        case Input::Esc:
            ++events;
            // Esc resets whichever button has the focus, and the focus stays where it was.
            Press(Button::Reset, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
            break;
        }
    }

    void ExpectModel()
    {
        // grab() renders the window afresh, so a repaint still pending cannot leave old colours in
        // the image.
        const QImage image = window->grab().toImage();
        ASSERT_EQ(image.pixelColor(SignalCentre), model.signal) << "after event " << events;
        ASSERT_EQ(image.pixelColor(ResponseCentre), model.response) << "after event " << events;
        ASSERT_EQ(QApplication::focusWidget(), ButtonAt(model.focus)) << "after event " << events;
    }
};

TEST_F(WindowStressTest, RandomInputFollowsTheModel)
{
    // Set before any input, since a box left open would block the press that raised it.
    boxes.DismissWith = [this](QMessageBox& box) { DismissRandomly(box); };
    OpenWindow();
    while (events < EventCount) {
        SendRandomInput();
        // A failed ASSERT returns only from its own helper, so the loop has to stop the test
        // itself.
        if (HasFatalFailure())
            return;
        ExpectModel();
        if (HasFatalFailure())
            return;
    }
    // Guards against a run that passes without ever pressing Exit or showing a box; the first
    // window already counts as one game.
    EXPECT_GT(games, 1);
    EXPECT_GT(boxes.Seen.size(), 0U);
    std::cout << events << " events, " << boxes.Seen.size() << " boxes, " << games << " games\n";
}

}  // namespace
}  // namespace window
