#pragma once

#include "platform/Shell.h"
#include "ui/AboutDetails.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace zelk::ui {

// The About box (unit QX_AboutBox): shown without blocking the main window.
class TAboutForm : public QWidget {
public:
    TAboutForm(Shell& shell, const AboutDetails& details = kAboutDetails);

    // Shows the box, or brings it forward, with its three texts set anew.
    void showAbout();
    void About_LinkClick();

    QLabel* Image1;
    QLabel* LTitle;
    QLabel* LVersi;
    QLabel* LDescr;
    QFrame* Bevel1;
    QLabel* Label3;
    QLabel* About_Link;

protected:
    // FormKeyUp: Escape closes the box.
    void keyReleaseEvent(QKeyEvent* event) override;
    // A click on the link text opens the address.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& shell_;
    AboutDetails details_;
    bool placed_ = false;
};

} // namespace zelk::ui
