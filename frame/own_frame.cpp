/*
 * Draws a title bar as an ordinary child widget and fits it to a window in one of two ways.
 * OwnFrame wraps a content widget in a frameless window with the bar above it, while
 * GiveOwnTitleBar puts the bar inside a message box and widens the layout's top margin to make
 * room. The bar follows its window through an event filter, and a drag passes from press to move
 * through pressedAt_, which is empty when no drag can start.
 */
#include "frame/own_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace frame {

namespace {

constexpr char CloseBoxName[] = "Закрыть";
constexpr char CloseBoxGlyph[] = "✕";
constexpr double TitlePointSize = 8;  // a tool window's title is small
constexpr int TitleMargin = 4;

QFont TitleFont(const QWidget& window)
{
    QFont font = window.font();
    font.setPointSizeF(TitlePointSize);
    font.setBold(true);
    return font;
}

}  // namespace

TitleBar::TitleBar(QWidget& window) : QWidget(&window), window_(window)
{
    setObjectName("TitleBar");
    setFont(TitleFont(window));
    close_ = new QToolButton(this);
    close_->setObjectName("CloseBox");
    close_->setAccessibleName(QString::fromUtf8(CloseBoxName));
    close_->setToolTip(QString::fromUtf8(CloseBoxName));
    close_->setText(QString::fromUtf8(CloseBoxGlyph));
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QToolButton::clicked, &window, &QWidget::close);
    // A child gets no events for its window's title or activation, so it watches the window for
    // these and for resizes.
    window.installEventFilter(this);
    FitToWindow();
}

int TitleBar::NeededWidth() const
{
    // A 100 pixel title and a 24 pixel box need 4 + 100 + 8 + 24 + 4 = 140. paintEvent then leaves
    // the text 108, 8 more than it needs.
    return TitleMargin + fontMetrics().horizontalAdvance(window_.windowTitle()) + 2 * TitleMargin
           + close_->width() + TitleMargin;
}

void TitleBar::FitToWindow()
{
    // A font 16 pixels high gives a strip of 24, and the close box is a square of that side at the
    // right end.
    const int height = fontMetrics().height() + 2 * TitleMargin;
    setGeometry(0, 0, window_.width(), height);
    close_->setGeometry(width() - height, 0, height, height);
    raise();
}

void TitleBar::paintEvent(QPaintEvent* /*event*/)
{
    const bool active = window_.isActiveWindow();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(active ? QPalette::Highlight : QPalette::Mid));
    painter.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::WindowText));
    const QRect text = rect().adjusted(TitleMargin, 0, -close_->width() - TitleMargin, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, window_.windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->position().toPoint();
}

// The move is handed to the compositor only once the pointer is dragged: a plain click on
// the title leaves no move pending in the compositor.
void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressedAt_ || !event->buttons().testFlag(Qt::LeftButton))
        return;
    // The distance is across plus down: with a threshold of 10, a move of 6 and 4 starts the drag.
    if ((event->position().toPoint() - *pressedAt_).manhattanLength()
            < QApplication::startDragDistance())
        return;
    // Cleared first, so one press asks for at most one move, even if the compositor keeps the
    // release to itself.
    pressedAt_.reset();
    if (window_.windowHandle() != nullptr)
        window_.windowHandle()->startSystemMove();
}

void TitleBar::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    pressedAt_.reset();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Resize:
            FitToWindow();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    // The window's events are only observed here and still reach the window.
    return QWidget::eventFilter(watched, event);
}

OwnFrame::OwnFrame(QWidget& content)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), content_(content)
{
    setObjectName("OwnFrame");
    setWindowTitle(content.windowTitle());
    auto* titleBar = new TitleBar(*this);
    // Reparenting forgets which child had the focus; the content keeps its own.
    QWidget* focused = content.focusWidget();
    // This also drops the content's own window flags, so it becomes a plain child inside the
    // frame.
    content.setParent(this);
    content.move(0, titleBar->height());
    setFixedSize(content.width(), titleBar->height() + content.height());
    if (focused != nullptr)
        focused->setFocus();
}

// The content must outlive the frame. It is detached here because QWidget's destructor deletes the
// children that remain, the title bar among them.
OwnFrame::~OwnFrame()
{
    content_.hide();
    content_.setParent(nullptr);
}

void OwnFrame::closeEvent(QCloseEvent* event)
{
    // The close box closes the frame, and this passes it on, so the content's own close handling
    // still runs.
    content_.close();
    event->accept();
}

const TitleBar* GiveOwnTitleBar(QMessageBox& box)
{
    // Changing the flag hides a visible widget, so this belongs before the box is shown.
    box.setWindowFlag(Qt::FramelessWindowHint, true);
    auto* titleBar = new TitleBar(box);
    QLayout* layout = box.layout();
    QMargins margins = layout->contentsMargins();
    // A top margin of 11 under a 24 pixel strip becomes 35. The box owns the strip, so the
    // returned pointer is good only while the box lives.
    margins.setTop(margins.top() + titleBar->height());
    layout->setContentsMargins(margins);
    return titleBar;
}

}  // namespace frame
