#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace zelk::ui {

// The release notes window (unit QX_Manager_ReleaseNotesForm); hidden, not destroyed, on close.
class TForm4 : public QWidget {
public:
    TForm4();

    // Shows the window (or brings it to the front) with notes in place of what it showed. A
    // window not yet shown opens beside owner, or over it where the screen has no room, never
    // hiding it whole.
    void showNotes(const QString& notes, const QWidget& owner);
    void Button1Click() { hide(); }

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeBeside(const QWidget& owner);
};

} // namespace zelk::ui
