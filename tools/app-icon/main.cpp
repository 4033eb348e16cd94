// Writes the manager's icon, as the program draws it for its windows: a PNG file for the desktop
// (64 pixels), or a Windows icon file of every size Explorer and the Start menu ask for.
//   app-icon FILE.png | FILE.ico
#include "ui/Artwork.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

void append16(QByteArray& out, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void append32(QByteArray& out, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An icon file whose images are PNGs, as Windows reads them since Vista: the directory (6
// bytes), an entry of 16 bytes per image, then the images.
bool writeIconFile(const QString& path) {
    const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
    std::vector<QByteArray> images;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!zelk::ui::applicationIconImage(size).save(&buffer, "PNG")) {
            return false;
        }
        images.push_back(png);
    }
    QByteArray file;
    append16(file, 0); // reserved
    append16(file, 1); // an icon
    append16(file, static_cast<quint16>(sizes.size()));
    quint32 offset = static_cast<quint32>(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char side = static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]); // 0 stands for 256
        file.append(side).append(side).append('\0').append('\0');            // no palette, reserved
        append16(file, 1);                                                   // planes
        append16(file, 32);                                                  // bits per pixel
        append32(file, static_cast<quint32>(images[i].size()));
        append32(file, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) {
        file.append(image);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing needs no display
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: app-icon FILE.png | FILE.ico\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (path.endsWith(".ico")) {
        return writeIconFile(path) ? 0 : 1;
    }
    return zelk::ui::applicationIconImage(64).save(path, "PNG") ? 0 : 1;
}
