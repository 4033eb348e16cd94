#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace zelk::ui {

// The set-name dialog of the selection presets (unit QX_Manager_SetName). It does not block
// the main window, so the preset that "OK" names is decided when "OK" is pressed.
class TForm2 : public QWidget {
public:
    TForm2();

    // Shows the dialog with the preset's current name, selected for typing over.
    void GetSender(const QString& caption);
    // "OK": a non-empty name goes to onNamed and the dialog closes; an empty one does nothing.
    void Button1Click();
    // "Cancel", Escape: closes the dialog, nothing changes.
    void Button2Click();

    std::function<void(const QString& name)> onNamed;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool placed_ = false;
};

} // namespace zelk::ui
