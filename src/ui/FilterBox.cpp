/*
 * A line edit that uses up Escape while it holds text; in an empty box the key goes on to
 * QLineEdit, so it keeps its usual effect there.
 */
#include "ui/FilterBox.h"

#include <QKeyEvent>

namespace zelk::ui {

FilterBox::FilterBox(const QString& accessibleName, const QString& placeholder, QWidget* parent)
    : QLineEdit(parent) {
    setAccessibleName(accessibleName);
    setPlaceholderText(placeholder);
    setClearButtonEnabled(true);
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zelk::ui
