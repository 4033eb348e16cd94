// Writes the manager's icon, as the program draws it for its windows, to a PNG file for the
// desktop: app-icon FILE.png
#include "ui/Artwork.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing needs no display
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: app-icon FILE.png\n", stderr);
        return 2;
    }
    return zelk::ui::applicationIcon().pixmap(64, 64).save(argv[1], "PNG") ? 0 : 1;
}
