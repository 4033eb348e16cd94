#include "ui/FilterBox.h"

#include <QKeyEvent>

namespace zelk::ui {

FilterBox::FilterBox(const QString& accessibleName, const QString& placeholder, QWidget* parent)
    : QLineEdit(parent) {
    setAccessibleName(accessibleName);
    setPlaceholderText(placeholder);
    setClearButtonEnabled(true);
}

bool FilterBox::event(QEvent* event) {
    // A line edit claims Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z for its own typing; here the
    // window's Undo and Redo have them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination pressed = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || pressed == (Qt::CTRL | Qt::Key_Y) ||
            pressed == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        clear();
        emit left();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zelk::ui
