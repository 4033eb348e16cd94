#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace zelk::ui {

// The set-name dialog of the selection presets (unit QX_Manager_SetName).
class TForm2 : public QWidget {
public:
    TForm2();

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QPushButton* Button1;
};

} // namespace zelk::ui
