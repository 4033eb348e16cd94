#pragma once

#include "support/Recorders.h"
#include "support/TempDir.h"
#include "ui/TAboutForm.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TForm4.h"

#include <QTest>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zelk::fixtures {

// A main window started on a game folder of the test's making, with recording platform
// services; offscreen, so nothing blocks.
class MainWindowHarness {
public:
    MainWindowHarness() = default;

    ui::TForm1& start() {
        window = std::make_unique<ui::TForm1>(recorders.platform(), game.path());
        window->attachReleaseNotes(&releaseNotes);
        window->attachSetName(&setName);
        window->attachAbout(&about);
        window->FormCreateAction_Scan();
        return *window;
    }

    template <typename Widget = QWidget> Widget* find(const char* name) const {
        return window->findChild<Widget*>(name);
    }

    // Clicks line row of a check list on its text (selecting it) or on its tick box.
    static void clickLine(ui::CheckListBox* list, int row, bool onTickBox = false) {
        const QRect line = list->visualRect(list->lineIndex(row));
        const QPoint at = onTickBox ? QPoint(line.left() + 10, line.center().y()) : line.center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    TempDir game;
    RecordingPlatform recorders;
    ui::TForm4 releaseNotes;
    ui::TForm2 setName;
    ui::TAboutForm about{recorders.shell};
    std::unique_ptr<ui::TForm1> window;
};

} // namespace zelk::fixtures
