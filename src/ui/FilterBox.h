#pragma once

#include <QLineEdit>

namespace zelk::ui {

// The box above a list that filters it as the user types. Escape empties it and hands the
// focus back (left()); the window's own shortcuts act here too, Ctrl+Z undoing the last save
// rather than the typing.
class FilterBox : public QLineEdit {
    Q_OBJECT
public:
    FilterBox(const QString& accessibleName, const QString& placeholder, QWidget* parent);

signals:
    // Escape: the player is done with the filter.
    void left();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zelk::ui
