/*
 * Asks for a preset's name in a small window that stays on top and is reused. GetSender puts it up
 * with the present name; OK or Return hands a non-empty text to onNamed and then closes, while
 * Cancel and Escape just close. The first GetSender centres the window and sets placed_, so later
 * calls leave it where the player moved it.
 */
#include "ui/TForm2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace zelk::ui {

TForm2::TForm2()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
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
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm2::Button1Click);
}

void TForm2::GetSender(const QString& caption) {
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    Edit1->setText(caption);
    Button1->setFocus();
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm2::Button1Click() {
    if (Edit1->text().isEmpty()) {
        return;
    }
    if (onNamed) {
        onNamed(Edit1->text());
    }
    close();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // QWidget, unlike QDialog, does not treat Escape as Cancel, so it is handled here; other keys
    // go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::Button2Click() {
    close();
}

} // namespace zelk::ui
