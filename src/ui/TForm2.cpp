#include "ui/TForm2.h"

namespace zelk::ui {

TForm2::TForm2()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form2");
    setWindowTitle("Set Name");
    setFixedSize(169, 97);
    Label1 = new QLabel("Please specify set name:", this);
    Label1->setObjectName("Label1");
    Label1->move(32, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(32, 32, 121, 21);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(8, 64, 65, 25);
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(112, 64, 51, 25);
}

} // namespace zelk::ui
