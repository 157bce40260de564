// Loaded into the released game through LD_PRELOAD, it logs the text of each message box as
// the box is shown: the harness reads the result the player reads, from the program as it
// ships, with nothing added on the clock's path. The box is shown after its text is set and
// before its window is mapped, so the line is written by the time the harness sees the box.
// On a Wayland compositor, whose windows the harness cannot see, it also logs when the box
// gets the keyboard (a key pressed then reaches the box) and when it is gone.
#include "bench/harness/probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

namespace {

class BoxTextReader final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowActivate && type != QEvent::Hide)
            return false;  // before the cast: the filter sees every event, the Stop's too
        const auto* box = qobject_cast<QMessageBox*>(receiver);
        if (box == nullptr)
            return false;
        if (type == QEvent::Show)
            bench::Probe("box_text", 0, box->text().toStdString());
        else if (type == QEvent::WindowActivate)
            bench::Probe("box_active");
        else
            bench::Probe("box_closed");
        return false;
    }
};

// Runs as the program's QApplication is constructed, before its window exists.
void InstallReader()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new BoxTextReader(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallReader)
