/*
 * Paints the splash picture, the button icons and the application icon with QPainter instead of
 * loading them. The three button icons start from one gradient tile and add their own shapes; the
 * checker pattern serves the flag, the splash and the application icon. Later shapes cover earlier
 * ones, so the order of the calls is part of each picture. Pixmaps and text need a
 * QGuiApplication, so these functions must not be called before it exists.
 */
#include "ui/Artwork.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zelk::ui {
namespace {

const QColor kRacingRed(200, 24, 32);
const QColor kAsphalt(34, 38, 46);

// Divides the area evenly, so the cells fill it whatever the counts, which must be above zero. A
// cloth of 32 x 24 in 4 columns and 3 rows gives cells of 8 x 8. The top left cell is white, since
// its r + c is 0.
void drawCheckers(QPainter& painter, const QRectF& area, int columns, int rows) {
    const qreal w = area.width() / columns, h = area.height() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            painter.fillRect(QRectF(area.left() + c * w, area.top() + r * h, w, h),
                             (r + c) % 2 == 0 ? Qt::white : Qt::black);
        }
    }
}

// A rounded tile with a vertical gradient, the base of every button picture.
QPixmap tile(const QColor& top, const QColor& bottom, int size = 64) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so without this the corners outside the rounded shape
    // could show anything.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    // The pen is 2 wide and centred on the outline, so the inset of 2 keeps the border whole
    // inside the pixmap.
    painter.setPen(QPen(bottom.darker(160), 2));
    painter.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 12, 12);
    return pixmap;
}

// The pole stands 2 left of the cloth and reaches 18 below it: for a cloth from y 12 to 36 it ends
// at 54. The grey pen stays set afterwards, so callers choose their own pen before drawing more.
void drawFlag(QPainter& painter, const QRectF& cloth) {
    painter.setPen(QPen(QColor(230, 230, 230), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cloth.topLeft() + QPointF(-2, 0), cloth.bottomLeft() + QPointF(-2, 18));
    drawCheckers(painter, cloth, 4, 3);
}

} // namespace

QPixmap splashPicture() {
    QPixmap pixmap(400, 256);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, QColor(18, 22, 30));
    sky.setColorAt(0.6, kAsphalt);
    sky.setColorAt(1, QColor(12, 14, 18));
    painter.fillRect(pixmap.rect(), sky);

    // Speed streaks behind the title.
    for (int i = 0; i < 9; ++i) {
        // Opacity climbs from 18 to 66 while the start moves from x 180 to 372, so the lower
        // streaks are shorter and brighter.
        painter.setPen(QPen(QColor(255, 255, 255, 18 + 6 * i), 1));
        painter.drawLine(QPointF(180 + i * 24, 20 + i * 5), QPointF(400, 20 + i * 5));
    }
    drawCheckers(painter, QRectF(0, 0, 400, 8), 50, 1);

    QFont title("DejaVu Sans", 26, QFont::Black, true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    const QString brand = "ZELK ";
    painter.drawText(QRectF(36, 18, 340, 46), Qt::AlignLeft | Qt::AlignVCenter, brand);
    // Measured in the title's own font, with the trailing space, so the red word follows at the
    // right gap. The second box loses the same width and still ends at x 376.
    const qreal brandWidth = QFontMetricsF(title).horizontalAdvance(brand);
    painter.setPen(kRacingRed);
    painter.drawText(QRectF(36 + brandWidth, 18, 340 - brandWidth, 46),
                     Qt::AlignLeft | Qt::AlignVCenter, "Manager");

    // The groove the white progress bar runs in.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(QRectF(38, 78, 325, 22), 4, 4);

    QFont small("DejaVu Sans", 8);
    painter.setFont(small);
    painter.setPen(QColor(190, 196, 206));
    painter.drawText(QRectF(40, 140, 320, 16), Qt::AlignLeft,
                     "Add-on cars  \u2022  sceneries  \u2022  player profiles");

    // Kerb along the bottom.
    const qreal kerbTop = 226;
    // Thirteen blocks of 30 would stop at 390; the fourteenth is cut off at the picture's edge.
    for (int i = 0; i < 14; ++i) {
        painter.fillRect(QRectF(i * 30, kerbTop, 30, 14), i % 2 == 0 ? kRacingRed : Qt::white);
    }
    painter.fillRect(QRectF(0, kerbTop + 14, 400, 16), QColor(60, 64, 72));
    painter.setPen(QPen(QColor(240, 240, 240), 2, Qt::DashLine));
    painter.drawLine(QPointF(0, 248), QPointF(400, 248));
    return pixmap;
}

QIcon saveIcon() {
    QPixmap pixmap = tile(QColor(70, 160, 90), QColor(28, 96, 48));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(16, 14, 32, 36), 3, 3);
    // The tile's lower green again, so this part looks like a notch cut out of the white shape.
    painter.setBrush(QColor(28, 96, 48));
    painter.drawRect(QRectF(22, 14, 20, 12));
    painter.setBrush(QColor(200, 230, 205));
    painter.drawRect(QRectF(21, 34, 22, 12));
    return QIcon(pixmap);
}

QIcon singlePlayerIcon() {
    QPixmap pixmap = tile(QColor(226, 60, 60), QColor(140, 14, 20));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFlag(painter, QRectF(18, 12, 32, 24));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    QPainterPath play;
    play.moveTo(34, 40);
    play.lineTo(50, 48);
    play.lineTo(34, 56);
    play.closeSubpath();
    painter.drawPath(play);
    return QIcon(pixmap);
}

QIcon multiPlayerIcon() {
    QPixmap pixmap = tile(QColor(70, 120, 220), QColor(24, 52, 140));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFlag(painter, QRectF(18, 10, 32, 22));
    painter.setPen(Qt::NoPen);
    // The centres are 16 apart with radii of 8, so the circles just touch. Each bar runs from 2
    // left of the centre to the right edge. White is set anew in each pass because the bar changes
    // the brush.
    for (const QPointF& helmet : {QPointF(26, 46), QPointF(42, 46)}) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(helmet, 8, 8);
        painter.setBrush(QColor(24, 52, 140));
        painter.drawRect(QRectF(helmet.x() - 2, helmet.y() - 2, 10, 4));
    }
    return QIcon(pixmap);
}

// side must be above zero, or the image is null and nothing can be painted on it.
QImage applicationIconImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(side / 64.0, side / 64.0); // drawn on a grid of 64, at any size
    QRadialGradient glow(32, 28, 34);
    glow.setColorAt(0, QColor(236, 64, 64));
    glow.setColorAt(1, QColor(120, 10, 16));
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    painter.drawEllipse(QRectF(3, 3, 58, 58));
    painter.setFont(QFont("DejaVu Sans", 30, QFont::Black, true));
    painter.setPen(Qt::white);
    // This box sits 2 units higher than the circle's, which lifts the letter away from the
    // checkers below.
    painter.drawText(QRectF(3, 1, 58, 58), Qt::AlignCenter, "Z");
    drawCheckers(painter, QRectF(18, 50, 28, 6), 7, 2);
    painter.end();
    return image;
}

QIcon applicationIcon() {
    QIcon icon;
    // Each size is drawn afresh rather than shrunk from one picture, so Qt has a sharp match for
    // the common sizes.
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(side)));
    }
    return icon;
}

} // namespace zelk::ui
