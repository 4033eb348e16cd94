#pragma once

#include <QApplication>
#include <QFont>

namespace zelk::ui {

// The font every window of the program uses: the system's, at the compact 8 points the forms'
// measures assume. Set once, after the application object exists.
inline void useFormFont() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

} // namespace zelk::ui
