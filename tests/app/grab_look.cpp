// Draws the game's window and its false-start box as the program would, and writes both as
// PNG files, with the fontconfig configuration files that were read for them. With --private
// the program's own font set-up runs first, as main() runs it for BUILT-PROGRAM.
// Usage: grab_look BUILT-PROGRAM OUTPUT-PREFIX [--private]
//        grab_look --compare A.png B.png   prints how many pixels differ
#include "app/startup/font_config.h"
#include "window/main_window.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool Save(const QPixmap& picture, const std::string& path)
{
    if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "grab_look: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Every pixel of two pictures of one size, compared; a difference in size counts them all.
long long DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max<long long>(qint64(a.width()) * a.height(), qint64(b.width()) * b.height());
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--compare") {
        const QImage a(QString::fromLocal8Bit(argv[2])), b(QString::fromLocal8Bit(argv[3]));
        if (a.isNull() || b.isNull()) {
            std::fprintf(stderr, "grab_look: cannot read both pictures\n");
            return 1;
        }
        std::printf("%lld\n", DifferingPixels(a, b));
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: grab_look BUILT-PROGRAM OUTPUT-PREFIX [--private]\n");
        return 2;
    }
    const std::string game = std::filesystem::absolute(argv[1]).string();
    const std::string prefix = argv[2];
    if (argc > 3 && std::string(argv[3]) == "--private") {
        app::ProcessEnvironment environment = app::RealProcessEnvironment();
        environment.executable = [game] { return game; };
        if (app::UsePrivateFontConfig(environment).empty()) {
            std::fprintf(stderr, "grab_look: the private font configuration was not taken\n");
            return 1;
        }
    }

    QApplication application(argc, argv);
    // A clock that never moves: Stop reports a false start, the same text on every run.
    window::MainWindow window(
        window::Timekeeping{[] { return std::int32_t{0}; }, [](std::int32_t) {}});
    window.show();
    bool saved = Save(window.grab(), prefix + "-window.png");

    // Stop: the false-start box, drawn in the default font.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        poll.stop();
        saved = Save(box->grab(), prefix + "-box.png") && saved;
        box->done(QMessageBox::Ok);
    });
    poll.start(10);
    window.findChild<QPushButton*>("Command2")->click();
    if (poll.isActive()) {
        std::fprintf(stderr, "grab_look: no box after Stop\n");
        return 1;
    }

    // The configuration Qt's font database was built from, now that both have been drawn.
    QFile files(QString::fromStdString(prefix + "-files.txt"));
    files.open(QIODevice::WriteOnly);
    FcStrList* list = FcConfigGetConfigFiles(FcConfigGetCurrent());
    while (FcChar8* file = FcStrListNext(list))
        files.write(reinterpret_cast<const char*>(file) + QByteArray("\n"));
    FcStrListDone(list);
    return saved ? 0 : 1;
}
