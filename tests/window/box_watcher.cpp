/*
 * A repeating timer polls for an active modal message box, copies what it shows into Seen, runs
 * WhileOpen and then hands the box to DismissWith. The call that opened the box is still blocked
 * at that point: the box's own nested event loop is what delivers the timeout.
 */
#include "tests/window/box_watcher.h"

#include "frame/own_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace window::testing {

namespace {
constexpr int PollMs = 5;
}

BoxWatcher::BoxWatcher()
{
    timer_.setInterval(PollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

void BoxWatcher::ClickOk(QMessageBox& box)
{
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
}

void BoxWatcher::PressEscape(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Escape);
}

void BoxWatcher::PressEnter(QMessageBox& box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

void BoxWatcher::Poll()
{
    // Null both when nothing modal is open and when the modal widget is not a QMessageBox, so
    // other dialogs are left alone.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    SeenBox seen{box->windowTitle(),
                 box->text(),
                 box->icon(),
                 {},
                 box->isModal(),
                 box->parentWidget(),
                 box->size(),
                 box->windowFlags().testFlag(Qt::FramelessWindowHint),
                 false,
                 0};
    if (const auto* titleBar = box->findChild<frame::TitleBar*>()) {
        seen.OwnTitleBar = true;
        seen.TitleBarNeedsWidth = titleBar->NeededWidth();
    }
    for (QAbstractButton* button : box->buttons())
        seen.Buttons << button->text();
    // Recorded before the hook runs, so WhileOpen can already read this box from Seen.
    Seen.push_back(seen);
    if (WhileOpen)
        WhileOpen();
    DismissWith(*box);
}

}  // namespace window::testing
