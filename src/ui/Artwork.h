#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace zelk::ui {

// The program's pictures, drawn in code so that no image file has to travel with it.
QPixmap splashPicture();  // 400 x 256, under the progress bar and its labels
QIcon saveIcon();         // "Save all changes"
QIcon singlePlayerIcon(); // save and start single-player
QIcon multiPlayerIcon();  // save and start multi-player
QIcon applicationIcon();
// The same drawing, side pixels square, for an icon file.
QImage applicationIconImage(int side);

} // namespace zelk::ui
