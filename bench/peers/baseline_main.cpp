// The toolkit's floor: a bare Qt Widgets window of the game's size that paints its background
// and, on a click, shows a message box: the least a Qt Widgets window costs.
#include "bench/harness/probe.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class BaselineWindow final : public QWidget {
public:
    BaselineWindow()
    {
        setWindowTitle("Baseline");
        setFixedSize(613, 352);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter(this).fillRect(rect(), QColor(192, 255, 192));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        bench::Probe("release", static_cast<std::int64_t>(event->timestamp()));
        bench::Probe("handler");
        QMessageBox box(QMessageBox::NoIcon, "Baseline", "Baseline", QMessageBox::Ok, this);
        box.exec();
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BaselineWindow window;
    window.show();
    return QApplication::exec();
}
