#pragma once

#include <QLineEdit>

namespace zelk::ui {

// The box above a list that filters it as the user types; Escape empties it.
class FilterBox : public QLineEdit {
    Q_OBJECT
public:
    FilterBox(const QString& accessibleName, const QString& placeholder, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zelk::ui
