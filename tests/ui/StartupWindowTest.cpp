/*
 * Checks what the user meets when the program starts: the messages and their order, the progress
 * window, and the place, caption, state, tab order and mnemonics of the controls. Most tests build
 * a game folder, start the window through the harness and read the widgets or the recorded events.
 * What the folder holds decides the outcome, because missing pieces bring messages, disable pages
 * or forbid saving. Three small helpers turn widgets into comparable text: captions, tab stops and
 * mnemonic letters.
 */
#include "MainWindowHarness.h"
#include "scan/CarScan.h"
#include "support/GameFolderBuilder.h"
#include "support/TestDisk.h"
#include "ui/TForm3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// A game folder with the game's program and none of its add-on or profile folders.
TEST(StartupWindow, EmptyFolderShowsTheCarThenTheProfileMessageAfterClosingProgress) {
    MainWindowHarness harness;
    // An empty file of this name is enough for the folder to pass as a game folder. Without it the
    // start would give the single message that this is no game folder, in place of the two
    // expected here.
    fixtures::writeFile(harness.game / "QX_Starter.exe", "");
    ui::TForm1& window = harness.start();

    // The journal keeps windows and boxes in one sequence, which is what proves the order. The
    // progress window stays on top of others, so a box opened before it closed could be covered by
    // it.
    const std::vector<std::string> expected = {"progress shown", "progress closed",
                                               "box: ZELK Car Manager Error",
                                               "box: ZELK Profile Manager Error"};
    EXPECT_EQ(harness.recorders.journal.events, expected);
    ASSERT_EQ(harness.recorders.dialogs.boxes.size(), 2u);
    EXPECT_EQ(harness.recorders.dialogs.boxes[0].text,
              "Add-on cars folder \"QX-EditCars\" could not be found. Possible cause:\r\n"
              "  - Tool started not in ZELK folder\r\n  - No add-on cars installed");
    EXPECT_EQ(harness.recorders.dialogs.boxes[0].icon, MessageIcon::None);
    EXPECT_EQ(harness.recorders.dialogs.boxes[1].text,
              "Player profiles folder \"QX-SavesSinglePM\" could not be found. Possible "
              "cause:\r\n  - Tool started not in ZELK folder\r\n  - No profiles created");

    EXPECT_EQ(window.windowTitle(), "ZELK Manager by Jalvo");
    EXPECT_EQ(window.formWidth(), 620);
    EXPECT_EQ(window.formHeight(), 450);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The offset is half of 620 by 450. On an available area of 800 by 600 starting at 0,0,
    // QRect::center() rounds down to 399,299 and the window belongs at 89,74.
    EXPECT_EQ(window.pos(), screen.center() - QPoint(310, 225));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet2);
    EXPECT_FALSE(window.TabSheet2->isEnabled());
    // A missing tracks folder is told by a line in the list and not by a message box, which is why
    // only two boxes are expected above.
    ASSERT_EQ(window.CLBox3->count(), 1);
    EXPECT_EQ(window.CLBox3->lineText(0), "No add-on tracks folder found. (\"QX-EditTracks\")");
    // The asterisks stand for counts that don't exist because the folder is absent. A folder that
    // exists but is empty gives 0/0.
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (**/** Selected)");
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (**/** Selected)");
    EXPECT_EQ(window.CLBox1->count(), 0);
    EXPECT_EQ(window.CLBox2->count(), 0);
}

TEST(StartupWindow, ProgressBarFollowsTheCarsRoundingHalvesToEven) {
    EXPECT_EQ(progressBarWidth(1, 2), 160); // 160.5, to the even neighbour
    MainWindowHarness harness;
    for (const char* folder : {"A", "B", "C", "D"}) {
        fixtures::writeCar(harness.game.path(), folder, {"Class", "Name", 1});
    }
    harness.start();
    // Four cars give five widths, since the bar is first set to 0. The full width is 321, so the
    // steps are 80.25, 160.5, 240.75 and 321. Only the second is a tie and shows the rounding to
    // even; the others go to the nearest whole number.
    EXPECT_EQ(harness.recorders.progress.barWidths, (std::vector<int>{0, 80, 160, 241, 321}));
}

// One row of the table below. The name is the object name by which the harness finds the widget,
// and the last field is its state right after the start, when the track page is in front.
struct Expected {
    const char* name;
    QRect geometry; // width or height 0: not checked
    QString caption;
    bool enabledOnTrackPage;
};

// The caption as shown, without its mnemonic's marker.
QString captionOf(QWidget* widget) {
    // The button, label and group box cases are tried in turn, and a widget of another kind gives
    // a null string, which compares equal to the "" in the table. The group box title is returned
    // unchanged, including the spaces around it.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return QString(button->text()).remove('&');
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return QString(label->text()).remove('&');
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    return {};
}

TEST(StartupWindow, EveryComponentHasItsPlaceSizeCaptionAndState) {
    // An empty caption is also compared, so picture buttons and lists must show no text. For the
    // lists under a filter box the height works out as 423 - 46 - 23 = 354.
    const Expected table[] = {
        {"SBSave", {2, 6, 40, 40}, "", true},
        {"SB_ZELK", {47, 6, 40, 40}, "", true},
        {"SB_ZELKMP", {92, 6, 40, 40}, "", true},
        {"Button1", {2, 48, 130, 25}, "Edit ZELK Settings", true},
        {"Label2", {10, 82, 0, 0}, "Profiles To Alert:", true},
        {"CLBox2", {2, 96, 129, 73}, "", true},
        {"CBBup", {3, 172, 0, 0}, "Make backup copies", true},
        {"Label12", {48, 198, 0, 0}, "Selection", true},
        {"BAll", {2, 216, 33, 25}, "All", true},
        {"BNone", {34, 216, 41, 25}, "None", true},
        {"BRevert", {74, 216, 57, 25}, "Revert", false},
        {"Label13", {12, 250, 0, 0}, "Selection Presets", true},
        {"Label14", {108, 250, 0, 0}, "Set", true},
        {"BChoose1", {2, 268, 105, 25}, "Set #1", false},
        {"BChoose2", {2, 300, 105, 25}, "Set #2", false},
        {"BChoose3", {2, 332, 105, 25}, "Set #3", false},
        {"BChoose4", {2, 364, 105, 25}, "Set #4", false},
        {"BChoose5", {2, 396, 105, 25}, "Set #5", false},
        {"Bmemo1", {106, 268, 25, 25}, "<", false},
        {"Bmemo2", {106, 300, 25, 25}, "<", false},
        {"Bmemo3", {106, 332, 25, 25}, "<", false},
        {"Bmemo4", {106, 364, 25, 25}, "<", false},
        {"Bmemo5", {106, 396, 25, 25}, "<", false},
        {"BAbout", {544, 1, 67, 17}, "About ...", true},
        {"PageControl1", {136, 0, 476, 423}, "", true},
        {"Label1", {8, 2, 0, 0}, "Add-on Cars (0/0 Selected)", true},
        // The lists below their filter boxes, as the resize rule sizes them: page control
        // height - 46 - the filter's height.
        {"CarFilter", {0, 16, 249, 23}, "", true},
        {"CarInstall", {251, 16, 62, 23}, "Install…", true},
        {"CLBox1", {0, 39, 313, 354}, "", true},
        {"GroupBox1", {319, 15, 149, 170}, " Quick Car Info  ", true},
        {"Label3", {}, "***", true},
        {"Label4", {}, "***", true},
        {"Label5", {}, "***", true},
        {"Label11", {}, "***", true},
        {"RGDisplay", {319, 192, 149, 153}, " Display Format  ", true},
        {"CBSort", {323, 362, 0, 0}, "Sort cars in list", true},
        {"Label6", {8, 2, 0, 0}, "Add-on Sceneries (0/0 Selected)", true},
        {"SceneryFilter", {0, 16, 249, 23}, "", true},
        {"SceneryInstall", {251, 16, 62, 23}, "Install…", true},
        {"CLBox3", {0, 39, 313, 354}, "", true},
        {"GroupBox2", {319, 15, 149, 286}, " Quick Tracks Info  ", true},
        {"LBox1", {8, 16, 133, 89}, "", true},
        {"Label15", {8, 110, 0, 0}, "Length:", true},
        {"CheckBox2", {8, 128, 0, 0}, "Stage", false},
        {"CheckBox3", {8, 144, 0, 0}, "Checkpoint", false},
        {"CheckBox4", {8, 160, 0, 0}, "Off-road", false},
        {"Label18", {8, 182, 0, 0}, "Pavement:", true},
        {"Label19", {8, 198, 0, 0}, "Terrain:", true},
        {"Label16", {8, 218, 0, 0}, "Author:", true},
        {"Label17", {8, 234, 0, 0}, "Converter:", true},
        {"Button2", {8, 252, 131, 25}, "View Release Notes", false}, // no scenery selected
        {"RGDisplay2", {319, 304, 149, 57}, " Display Format  ", true},
        {"CBSort2", {323, 370, 0, 0}, "Sort sceneries in list", true},
    };
    MainWindowHarness harness;
    // The folders exist but are empty and the front end registers nothing. The start is therefore
    // silent, and the captions count 0/0 instead of showing asterisks.
    fixtures::makeDirectories(harness.game / "QX-EditCars");
    fixtures::makeDirectories(harness.game / "QX-EditTracks");
    fixtures::writeFrontEnd(harness.game.path(), {});
    fixtures::makeDirectories(harness.game / "QX-SavesSinglePM");
    ui::TForm1& window = harness.start();
    EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());

    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        QWidget* widget = harness.find(expected.name);
        // A wrong name ends the test here, before the pointer is used. The trace above tells which
        // row it was.
        ASSERT_NE(widget, nullptr);
        const QRect geometry = widget->geometry();
        if (!expected.geometry.isNull()) {
            EXPECT_EQ(geometry.topLeft(), expected.geometry.topLeft());
        }
        if (expected.geometry.width() > 0) {
            EXPECT_EQ(geometry.size(), expected.geometry.size());
        }
        EXPECT_EQ(captionOf(widget), expected.caption);
        // Qt reports a widget as disabled when one of its parents is. The rows marked true thus
        // also require that their page is enabled, even the car page that is not in front.
        EXPECT_EQ(widget->isEnabled(), expected.enabledOnTrackPage);
    }
    EXPECT_EQ(window.SBSave->toolTip(), "Save all changes");
    EXPECT_EQ(window.SB_ZELK->toolTip(), "Save all changes and launch ZELK single-player.");
    EXPECT_EQ(window.SB_ZELKMP->toolTip(), "Save all changes and launch ZELK multi-player.");
    EXPECT_EQ(window.PageControl1->tabText(0), "&Car Manager");
    EXPECT_EQ(window.PageControl1->tabText(1), "&Track Manager");
    EXPECT_EQ(window.RGDisplay->itemIndex(), 0);
    EXPECT_EQ(window.RGDisplay2->itemIndex(), 0);
    EXPECT_FALSE(window.CBSort->isChecked());
    EXPECT_FALSE(window.CBSort2->isChecked());
    EXPECT_FALSE(window.CBBup->isChecked());
}

TEST(StartupWindow, SwitchingPagesEnablesTheElevenCarOnlyButtons) {
    MainWindowHarness harness;
    // The save button checked below is enabled only in a game folder, and this folder is enough to
    // make it one.
    fixtures::makeDirectories(harness.game / "QX-EditCars");
    ui::TForm1& window = harness.start();
    std::vector<QWidget*> carOnly = {window.BRevert};
    // One revert button and five pairs of preset buttons make the eleven that are counted below.
    for (std::size_t p = 0; p < window.BChoose.size(); ++p) {
        carOnly.push_back(window.BChoose[p]);
        carOnly.push_back(window.Bmemo[p]);
    }
    ASSERT_EQ(carOnly.size(), 11u);
    // Page 0 is the car page and page 1 the track page. Returning to page 0 shows that the buttons
    // are enabled again and not just switched off once.
    for (int page : {0, 1, 0}) {
        window.PageControl1->setCurrentIndex(page);
        for (QWidget* button : carOnly) {
            EXPECT_EQ(button->isEnabled(), page == 0) << button->objectName().toStdString();
        }
        for (QWidget* always :
             {static_cast<QWidget*>(window.BAll), static_cast<QWidget*>(window.BNone),
              static_cast<QWidget*>(window.SBSave)}) {
            EXPECT_TRUE(always->isEnabled());
        }
    }
}

TEST(StartupWindow, CtrlTabTurnsThePageWhereverTheFocusIs) {
    MainWindowHarness harness;
    ui::TForm1& window = harness.start();
    window.show();
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus().
    QApplication::setActiveWindow(&window);
    // The focus rests on an ordinary button and not on the tab bar, which would handle Ctrl+Tab by
    // itself.
    window.BAbout->setFocus();
    const int first = window.PageControl1->currentIndex();
    QTest::keyClick(window.BAbout, Qt::Key_Tab, Qt::ControlModifier);
    // With two pages, 1 - first is the other one, so the test doesn't depend on which page is in
    // front at the start.
    EXPECT_EQ(window.PageControl1->currentIndex(), 1 - first);
    // Qt delivers Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
    QTest::keyClick(window.BAbout, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.PageControl1->currentIndex(), first);
}

TEST(ProgressWindow, ClosesForGoodAndMayBeClosedAgain) {
    ui::TForm3 progress;
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(progress.size(), QSize(400, 256));
    progress.show();
    progress.setBarWidth(241);
    progress.showName("Falcon_GT");
    EXPECT_TRUE(progress.isVisible());
    // Only the width follows setBarWidth(); the left edge, top and height are fixed. At the full
    // 321 the bar ends at 40 + 321 = 361, inside the window's 400.
    EXPECT_EQ(progress.Shape1->geometry(), QRect(40, 80, 241, 18));
    EXPECT_EQ(progress.Label1->text(), "Falcon_GT");
    EXPECT_EQ(progress.Label2->text(), "Reading:");
    progress.close();
    // The second close() must do no harm, and the show() after it must have no effect: once
    // closed, this window stays closed.
    progress.close();
    progress.show();
    EXPECT_FALSE(progress.isVisible());
}

// What Tab visits, in order, from the save button round to it again, on either page: a named
// control by its name, a radio button by its caption.
std::vector<std::string> tabOrder(ui::TForm1& window) {
    std::vector<std::string> visited;
    QWidget* widget = window.SBSave;
    // The focus chain is a ring, so the walk ends when it is back at the save button. It starts
    // there too, hence the test at the end of the loop. isHidden() is true only for a widget
    // hidden itself, not for one whose page is turned away, so the controls of both pages are
    // collected. Disabled controls are collected as well.
    do {
        // A control hidden for good, or one that hands its focus on, is never a stop.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr &&
            !widget->isHidden()) {
            // A stop without an object name has to be a button, because the result of the cast is
            // used unchecked. In this window those are the radio buttons of the display formats.
            visited.push_back(widget->objectName().isEmpty()
                                  ? qobject_cast<QAbstractButton*>(widget)->text().toStdString()
                                  : widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != window.SBSave && visited.size() < 100);
    return visited;
}

// A folder with nothing of the game is said to be one in plain words, and nothing can be saved
// into it.
TEST(StartupWindow, AFolderThatIsNoGameIsSaidSoAndCannotBeSavedInto) {
    MainWindowHarness harness;
    ui::TForm1& window = harness.start();
    const auto& boxes = harness.recorders.dialogs.boxes;
    ASSERT_EQ(boxes.size(), 1u) << "one message, not one for each missing piece";
    EXPECT_EQ(boxes.back().text,
              "The folder " + harness.game.path() +
                  " is not a ZELK game folder: it holds none of \"QX-EditCars\", "
                  "\"QX-EditTracks\", \"FrontEnd\", \"QX-SavesSinglePM\" and \"QX_Starter.exe\". "
                  "Start the manager in the folder where the game is installed, or with --choose.");
    // The two launch buttons are included because they save before they start the game. The
    // tooltip gives the reason in place of the usual description.
    for (QAbstractButton* saving : std::initializer_list<QAbstractButton*>{
             window.SBSave, window.SB_ZELK, window.SB_ZELKMP, window.BReview}) {
        EXPECT_FALSE(saving->isEnabled());
        EXPECT_EQ(saving->toolTip(), "Nothing can be saved: this is not a ZELK game folder.");
    }
    EXPECT_FALSE(window.Button1->isEnabled()) << "no settings program to start";
    // Calling the save directly must fail as well, so the refusal doesn't rest on the disabled
    // button alone.
    EXPECT_FALSE(window.SBSaveClick());
    EXPECT_TRUE(fixtures::sortedNames(harness.game.path()).empty()) << "nothing written";
}

TEST(StartupWindow, TabFollowsTheWindowAndPictureButtonsAndListsHaveNames) {
    MainWindowHarness harness;
    ui::TForm1& window = harness.start();
    // The folder is empty here, so many of these controls are disabled, the save button among
    // them. They are listed all the same, since tabOrder() looks at the focus policy and not at
    // the enabled state.
    std::vector<std::string> expected = {"SBSave", "SB_ZELK", "SB_ZELKMP", "Button1", "CLBox2",
                                         "CBBup",  "BAll",    "BNone",     "BRevert"};
    for (int p = 1; p <= 5; ++p) {
        expected.push_back("BChoose" + std::to_string(p));
        expected.push_back("Bmemo" + std::to_string(p));
    }
    // The first name is the one Qt gives the tab bar of a QTabWidget. Entries such as "Class
    // Model" and "Title" are captions of radio buttons, which have no object name.
    for (const char* name : {"qt_tabwidget_tabbar",
                             "CarFilter",
                             "CarInstall",
                             "CLBox1",
                             "Class Model",
                             "RC. Class Model",
                             "Class Model (Folder)",
                             "RC. Class Model (Folder)",
                             "Folder (Class Model)",
                             "Folder",
                             "CBSort",
                             "SceneryFilter",
                             "SceneryInstall",
                             "CLBox3",
                             "LBox1",
                             "Button2",
                             "Title",
                             "Title (Folder)",
                             "CBSort2",
                             "BUndo",
                             "BReview",
                             "BAbout"}) {
        expected.emplace_back(name);
    }
    const std::vector<std::string> visited = tabOrder(window);
    EXPECT_EQ(visited, expected);

    // Pictures and lists have no caption for a screen reader to speak, so they need an accessible
    // name.
    for (const QWidget* unnamed : std::initializer_list<const QWidget*>{
             window.SBSave, window.SB_ZELK, window.SB_ZELKMP, window.CLBox1, window.CLBox2,
             window.CLBox3, window.LBox1, window.Label14}) {
        EXPECT_FALSE(unnamed->accessibleName().isEmpty()) << unnamed->objectName().toStdString();
    }
    // The array counts from 0 and the text from 1, so Bmemo[2] is preset 3.
    EXPECT_EQ(window.Bmemo[2]->accessibleName(), "Store the ticked cars as preset 3");
    EXPECT_EQ(window.Bmemo[2]->toolTip(), window.Bmemo[2]->accessibleName());
    EXPECT_EQ(window.CarFilter->accessibleName(), "Filter cars");
    EXPECT_EQ(window.SceneryFilter->accessibleName(), "Filter sceneries");
    EXPECT_FALSE(window.CarFilter->placeholderText().isEmpty());
    // The buddy receives the focus when the label's mnemonic is pressed, which makes the list
    // reachable by keyboard.
    EXPECT_EQ(window.Label2->buddy(), window.CLBox2);
}

// The letter after "&", lower case; none when the caption has no mnemonic.
QChar mnemonicOf(const QString& caption) {
    // For "&Track Manager" the marker is at 0 and the result is "t". A caption without a marker,
    // or with one as its last character, gives a null QChar, and the bounds check keeps the read
    // inside the string.
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

// Alt and a letter reach every button, tick box and page, and no letter is claimed twice among
// the controls one page shows with the left panel.
TEST(StartupWindow, EveryCommandHasItsOwnMnemonicOnEachPage) {
    MainWindowHarness harness;
    // Without these folders and the front end a page could be disabled, and its buttons would then
    // be left out by the isEnabled() test below.
    fixtures::makeDirectories(harness.game / "QX-EditCars");
    fixtures::makeDirectories(harness.game / "QX-EditTracks");
    fixtures::writeFrontEnd(harness.game.path(), {});
    ui::TForm1& window = harness.start();
    const QString pageLetters = QString(mnemonicOf(window.PageControl1->tabText(0))) +
                                mnemonicOf(window.PageControl1->tabText(1));
    EXPECT_EQ(pageLetters, "ct");
    for (QWidget* page : {window.TabSheet1, window.TabSheet2}) {
        SCOPED_TRACE(page->objectName().toStdString());
        // The map starts anew for each page, so two controls on different pages may share a
        // letter. The tab letters are entered first because they work on both pages.
        std::map<QChar, QString> taken = {{pageLetters[0], "tab"}, {pageLetters[1], "tab"}};
        std::vector<QString> without;
        const auto claim = [&](const QString& caption, const QString& name) {
            const QChar letter = mnemonicOf(caption);
            if (letter.isNull()) {
                // emplace() doesn't replace an existing entry. When it reports false, the map
                // still holds the first owner of the letter, and the failure can name both
                // controls.
                without.push_back(name);
            } else if (!taken.emplace(letter, name).second) {
                ADD_FAILURE() << name.toStdString() << " takes " << QString(letter).toStdString()
                              << " of " << taken[letter].toStdString();
            }
        };
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            // A button inside the page control but not on this page is skipped. One outside the
            // page control is checked with both pages, since it stays in view whichever is in
            // front.
            const bool onOtherPage =
                !page->isAncestorOf(button) && window.PageControl1->isAncestorOf(button);
            // Radio buttons are abstract buttons too, but they are neither push buttons nor tick
            // boxes and need no mnemonic.
            const bool named =
                qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button);
            const bool preset = button->objectName().startsWith("BChoose") ||
                                button->objectName().startsWith("Bmemo");
            if (!onOtherPage && named && !preset && button->isEnabled()) {
                claim(button->text(), button->objectName());
            }
        }
        // The label is no button, so the loop above misses it, but its letter must not clash with
        // the others.
        claim(window.Label2->text(), "Label2");
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(without.empty()) << without.front().toStdString();
    }
}

} // namespace
} // namespace zelk
