// qt-transition: a transition of the library in a Qt 6 widget.
//
//   qt-transition FROM TO [EFFECT [DURATION_MS [EASING]]]
//
// Pictures of one size, in any format Qt reads. For tests: OMBRIX_EXAMPLE_GRAB=F:FILE[,...]
// grabs the widget at those time fractions of the animation as PPM files, without waiting for
// the clock, and ends.

#include "TransitionWidget.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

// Writes a binary PPM: a text header with the width, height and a top sample value of 255, then
// the rows from top to bottom.
bool SavePpm(const QImage& grabbed, const QString& path) {
    // RGB888 stores three bytes a pixel in the order red, green, blue, which is the order P6 data
    // needs.
    const QImage image = grabbed.convertToFormat(QImage::Format_RGB888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray("P6\n") + QByteArray::number(image.width()) + " " +
               QByteArray::number(image.height()) + "\n255\n");
    // QImage pads its rows to a multiple of four bytes, so each row is written by itself without
    // the padding: at width 5, 15 of 16 bytes.
    for (int y = 0; y < image.height(); ++y)
        file.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
    return file.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 6) {
        std::fprintf(stderr, "usage: qt-transition FROM TO [EFFECT [DURATION_MS [EASING]]]\n");
        return 2;
    }
    const QImage from(args[1]), to(args[2]);
    if (from.isNull() || to.isNull()) {
        std::fprintf(stderr, "qt-transition: cannot read %s\n",
                     qPrintable(from.isNull() ? args[1] : args[2]));
        return 1;
    }
    try {
        TransitionWidget widget(from, to, args.value(3, "WipeLeftRoll"),
                                args.value(4, "1500").toInt(), args.value(5, "ease-in-out"));
        widget.setWindowTitle("Ombrix in Qt");
        widget.show();
        const QByteArray grabs = qgetenv("OMBRIX_EXAMPLE_GRAB");
        // Here the animation is never started: ShowAt composes each frame at once and grab()
        // paints the widget through paintEvent.
        if (!grabs.isEmpty()) {
            for (const QByteArray& grab : grabs.split(',')) {
                // "0.5:half.ppm" gives fraction 0.5 and path "half.ppm". Without a colon the index
                // is -1, and the test before SavePpm ends the run with status 1.
                const int colon = grab.indexOf(':');
                const double fraction = grab.left(colon).toDouble();
                widget.ShowAt(fraction);
                if (colon < 0 || !SavePpm(widget.grab().toImage(), grab.mid(colon + 1))) {
                    std::fprintf(stderr, "qt-transition: cannot grab %s\n", grab.constData());
                    return 1;
                }
            }
            return 0;
        }
        widget.Animation().start();
        // The last frame stays for 500 ms, then quit ends app.exec().
        QObject::connect(&widget.Animation(), &QVariantAnimation::finished, &app,
                         [] { QTimer::singleShot(500, qApp, &QApplication::quit); });
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qt-transition: %s\n", e.what());
        return 1;
    }
}
