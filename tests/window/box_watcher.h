#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

namespace window::testing {

// What a message box showed while it was open.
struct SeenBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    bool Modal = false;
    QWidget* Parent = nullptr;
    QSize Size;
    bool Frameless = false;
    bool OwnTitleBar = false;    // the program drew the title bar
    int TitleBarNeedsWidth = 0;  // the width that shows the whole title there
};

// Watches for modal message boxes, records each and dismisses it, so a command that blocks
// in a box can be driven from a test, and a box nobody expected cannot hang it.
class BoxWatcher {
public:
    using Dismiss = std::function<void(QMessageBox&)>;

    BoxWatcher();

    static void ClickOk(QMessageBox& box);
    static void PressEscape(QMessageBox& box);
    static void PressEnter(QMessageBox& box);

    Dismiss DismissWith = ClickOk;
    // Runs while the box is open, before it is dismissed.
    std::function<void()> WhileOpen;
    std::vector<SeenBox> Seen;

private:
    void Poll();

    QTimer timer_;
};

}  // namespace window::testing
