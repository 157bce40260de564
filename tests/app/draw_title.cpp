// Draws a title unclipped, dark on white, in a given font at 96 dots per inch: the reference a
// test measures a title bar's text against, to tell a whole title from a cut or elided one.
// Usage: draw_title FONT TEXT OUTPUT.png   (FONT in QFont::toString's form)
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

constexpr int Margin = 4;
constexpr double DotsPerInch = 96;  // Wayland compositors and Qt's offscreen screen alike
constexpr double MetresPerInch = 0.0254;

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: draw_title FONT TEXT OUTPUT.png\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    QFont font;
    if (!font.fromString(QString::fromUtf8(argv[1]))) {
        std::fprintf(stderr, "draw_title: not a font: %s\n", argv[1]);
        return 2;
    }
    const QString text = QString::fromUtf8(argv[2]);
    const int dotsPerMetre = static_cast<int>(std::lround(DotsPerInch / MetresPerInch));
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const QFontMetrics metrics(font, &probe);
    QImage image(metrics.horizontalAdvance(text) + 2 * Margin, metrics.height() + 2 * Margin,
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "draw_title: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
