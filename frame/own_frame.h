#pragma once

#include <QWidget>

#include <optional>

class QMessageBox;
class QToolButton;

// The frame the program draws for its windows where the window system draws none: a title bar
// with the title and a close box, nothing else.
namespace frame {

// A strip across the top of a top-level window: its title in a small font, moved by
// dragging (the compositor moves it), and a close box that closes the window.
class TitleBar final : public QWidget {
    Q_OBJECT

public:
    explicit TitleBar(QWidget& window);

    // The width that shows the whole title beside the close box.
    int NeededWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Nothing to maximise or shade: a double-click is two presses and no more.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToWindow();

    QWidget& window_;
    QToolButton* close_;
    std::optional<QPoint> pressedAt_;
};

// A top-level window made of a title bar over `content`, which keeps its size; closing the
// frame closes the content. The content is handed back to its owner when the frame goes.
class OwnFrame final : public QWidget {
    Q_OBJECT

public:
    explicit OwnFrame(QWidget& content);
    ~OwnFrame() override;
    OwnFrame(const OwnFrame&) = delete;
    OwnFrame& operator=(const OwnFrame&) = delete;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& content_;
};

// Gives a message box the same title bar, above its text and button.
const TitleBar* GiveOwnTitleBar(QMessageBox& box);

}  // namespace frame
