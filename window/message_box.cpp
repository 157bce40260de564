#include "window/message_box.h"

#include "form/form1.h"
#include "frame/own_frame.h"
#include "platform/wayland/modal_hint.h"
#include "window/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

namespace window {

namespace {

// A window manager's title bar holds up to four boxes (menu, minimise, maximise, close) beside
// the title, each about a line of the title font high and as wide, and some centre the title,
// so the side with the most boxes counts twice; with margins, room for eleven lines.
constexpr int FrameRoomInTitleLines = 11;

// Qt sizes a box to its text and keeps little room for the title, so real window managers'
// frames cut it short ("Вр… и"). The platform's own boxes grow to show the whole title.
int WidthForWholeTitle(const QMessageBox& box, const frame::TitleBar* ownTitleBar)
{
    if (ownTitleBar != nullptr)
        return ownTitleBar->NeededWidth();
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(box.windowTitle()) + FrameRoomInTitleLines * metrics.height();
}

// The box fixes its own size from its layout whenever it is shown, so the width goes in there.
void KeepWidth(QMessageBox& box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    grid->addItem(new QSpacerItem(width - grid->contentsMargins().left()
                                      - grid->contentsMargins().right(),
                                  0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void ShowMessageBox(QWidget& owner, BoxFrame boxFrame, const QString& prompt,
                    const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, &owner);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(FromUtf8(form::BoxOkText));
    ok->setIcon({});  // the box has no icon anywhere, its button included
    const frame::TitleBar* ownTitleBar =
        boxFrame == BoxFrame::OwnTitleBar ? frame::GiveOwnTitleBar(box) : nullptr;
    KeepWidth(box, WidthForWholeTitle(box, ownTitleBar));
    platform::wayland::TellCompositorItIsModal(box);
    box.exec();
}

}  // namespace window
