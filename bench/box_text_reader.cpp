// Loaded into the released game through LD_PRELOAD, it logs the text of each message box as
// the box is shown: the harness reads the result the player reads, from the program as it
// ships, with nothing added on the clock's path. The box is shown after its text is set and
// before its window is mapped, so the line is written by the time the harness sees the box.
#include "bench/probe.h"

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
        if (event->type() == QEvent::Show) {
            if (const auto* box = qobject_cast<QMessageBox*>(receiver))
                bench::Probe("box_text", 0, box->text().toStdString());
        }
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
