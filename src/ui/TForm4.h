#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace zelk::ui {

// The release notes window (unit QX_Manager_ReleaseNotesForm); hidden, not destroyed, on close.
class TForm4 : public QWidget {
public:
    TForm4();

    // Shows the window (or brings it to the front) with notes in place of what it showed.
    void showNotes(const QString& notes);
    void Button1Click() { hide(); }

    QPlainTextEdit* Memo1;
    QPushButton* Button1;
};

} // namespace zelk::ui
