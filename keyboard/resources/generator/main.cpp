// Draws every picture of the keyboard configurator into an output folder:
// generator <output folder>.
#include <QGuiApplication>

#include <cstdio>

#include "Painting.h"
#include "ResourceWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // Each picture, then its twin drawn at twice the size for dense screens.
    bool ok = true;
    for (const int scale : {1, 2}) {
        painting::setDeviceScale(scale);
        ResourceWriter out(QString::fromLocal8Bit(argv[1]), scale);
        drawControlImages(out);
        drawKeyImages(out);
        drawMainWindowImages(out);
        drawDialogImages(out);
        ok = out.finish() && ok;
    }
    return ok ? 0 : 1;
}
