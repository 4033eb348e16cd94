/*
 * Types into the filter boxes of the car and scenery lists and checks which lines remain, how
 * captions and tooltips report it, and how ticks, saving, shortcuts and type-ahead treat the
 * hidden lines. start() writes a fixed set of cars and sceneries, filter() types a text, and
 * shown() and rowOf() read the list back. A line the filter hides is not among the list's rows, so
 * a row number found under one filter or display format does not hold under the next and has to be
 * looked up again.
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <set>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// Six cars: one whose folder name is UTF-8, one whose model is a Windows-1252 text, one parked,
// and two whose names share a prefix.
class FilterWindowTest : public ::testing::Test {
protected:
    // The folder is filled before the window starts, and a test that needs a further car has to
    // write it before calling this. Kestrel is parked and the other five cars are installed, hence
    // the "5/6 Selected" in the captions below.
    ui::TForm1& start() {
        const std::string root = harness.game.path();
        fixtures::writeCar(root, "Falcon_GT", {"Falcon", "GT Sport 2003", 7});
        fixtures::writeCar(root, "Citro\xC3\xABn_DS", {"Classic", "DS 21", 3});
        fixtures::writeCar(root, "Kestrel", {"Kestrel", "Rally", 9}, true);
        fixtures::writeCar(root, "Vento", {"Vento", "R5 Caf\xE9", 5});
        fixtures::writeCar(root, "Make19", {"Make", "19 Classic", 1});
        fixtures::writeCar(root, "Make1999", {"Make", "1999 Turbo", 2});
        fixtures::writeScenery(root, "AlpineRidge", {"alps", "Alpine Pass", {{"Up"}}});
        fixtures::writeScenery(root, "CoastalRun", {"coast", "Coastal Run", {{"Shore"}}});
        fixtures::writeFrontEnd(root, {});
        ui::TForm1& window = harness.start();
        window.PageControl1->setCurrentIndex(0);
        return window;
    }
    // Types text into the box a key at a time, letters beyond ASCII as a keyboard sends them.
    static void filter(ui::FilterBox* box, const QString& text) {
        // The old text goes first, so the new one replaces it; an empty text just removes the
        // filter.
        box->clear();
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static std::set<QString> shown(const ui::CheckListBox* list) {
        // A set forgets the order and folds equal lines into one, so comparisons with it check
        // which lines are shown, not how they are sorted.
        std::set<QString> texts;
        for (int row = 0; row < list->count(); ++row) {
            texts.insert(list->shownText(row));
        }
        return texts;
    }
    // Compares the whole line as displayed, including a "(folder: ...)" ending the filter may have
    // added. No match gives -1.
    static int rowOf(const ui::CheckListBox* list, const QString& text) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->shownText(row) == text) {
                return row;
            }
        }
        return -1;
    }

    MainWindowHarness harness;
};

// The name becomes the end of the googletest name, so it must be unique and hold only letters,
// digits and underscores. The set is the complete expected list, as its size also goes into the
// expected caption.
struct FilterCase {
    const char* name;
    QString typed;
    std::set<QString> shown;
};

class CarFilterTest : public FilterWindowTest, public ::testing::WithParamInterface<FilterCase> {};

// Every word typed, in any letter case, in the line as shown or in the car's folder.
TEST_P(CarFilterTest, ShowsTheLinesWithEveryWordInTheirTextOrFolder) {
    ui::TForm1& window = start();
    filter(window.CarFilter, GetParam().typed);
    EXPECT_EQ(shown(window.CLBox1), GetParam().shown);
    // A filter changes no tick, so 5/6 stays the same in each case; for NoLine the caption ends in
    // "0 of 6 shown".
    EXPECT_EQ(window.Label1->text(),
              QString("Add-on Cars (5/6 Selected, %1 of 6 shown)").arg(GetParam().shown.size()));
}

// The folder is added to a line when a word is found there alone: "make19" is not in "Make 19
// Classic" because of the space, so "(folder: Make19)" follows. "falcon" is already in the line's
// text, so nothing is added. The two spaces in "SPORT  gt" separate words like one, and the
// capital É finds the small one.
INSTANTIATE_TEST_SUITE_P(
    Words, CarFilterTest,
    ::testing::Values(
        FilterCase{"OneWord", "falcon", {"Falcon GT Sport 2003"}},
        FilterCase{"WordsInAnyOrderAndCase", "SPORT  gt", {"Falcon GT Sport 2003"}},
        FilterCase{"PartOfAWord", "tur", {"Make 1999 Turbo"}},
        FilterCase{"Utf8FolderName",
                   QString::fromUtf8("citro\xC3\xABn"),
                   {QString::fromUtf8("Classic DS 21 (folder: Citro\xC3\xABn_DS)")}},
        FilterCase{"Windows1252Text", QString::fromUtf8("CAF\xC3\x89"), {"Vento R5 Caf\xC3\xA9"}},
        FilterCase{"ParkedCar", "kestrel", {"Kestrel Rally"}},
        FilterCase{
            "WordsFromTextAndFolder", "classic make19", {"Make 19 Classic (folder: Make19)"}},
        FilterCase{"NoLine", "falcon kestrel", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's texts are Windows-1252 even where their bytes happen to be UTF-8; a folder name
// that is UTF-8 shows as UTF-8 in the same line.
TEST_F(FilterWindowTest, EachPieceOfALineIsDecodedByItsOwnSource) {
    // The model ends in the bytes C3 A9, which would be a single é if read as UTF-8. Read as
    // Windows-1252 they are the two characters Ã and ©, which the expected text below spells in
    // UTF-8 as C3 83 C2 A9.
    fixtures::writeCar(harness.game.path(), "Citro\xC3\xABn_SM", {"Caf\xE9", "SM \xC3\xA9", 4});
    ui::TForm1& window = start();
    const QString game = QString::fromUtf8("Caf\xC3\xA9 SM \xC3\x83\xC2\xA9");
    const QString folder = QString::fromUtf8("Citro\xC3\xABn_SM");
    const std::vector<std::pair<int, QString>> formats = {{0, game},
                                                          {1, "004. " + game},
                                                          {2, game + " (" + folder + ")"},
                                                          {3, "004. " + game + " (" + folder + ")"},
                                                          {4, folder + " (" + game + ")"},
                                                          {5, folder}};
    for (const auto& [format, line] : formats) {
        window.RGDisplay->findChildren<QRadioButton*>().at(format)->click();
        EXPECT_GE(rowOf(window.CLBox1, line), 0) << "format " << format;
    }
    // The loop ended with format 5, so the line to click is the folder name alone.
    MainWindowHarness::clickLine(window.CLBox1, rowOf(window.CLBox1, folder));
    EXPECT_EQ(window.Label3->text(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(window.Label5->text(), folder);
}

TEST_F(FilterWindowTest, SceneriesAreFilteredByTitleOrFolder) {
    ui::TForm1& window = start();
    window.PageControl1->setCurrentIndex(1);
    // The word is in the folder name AlpineRidge but not in the title "Alpine Pass", so the match
    // comes from the folder.
    filter(window.SceneryFilter, "ridge");
    EXPECT_EQ(shown(window.CLBox3), std::set<QString>{"Alpine Pass (folder: AlpineRidge)"});
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (0/2 Selected, 1 of 2 shown)");
    filter(window.SceneryFilter, "");
    EXPECT_EQ(shown(window.CLBox3).size(), 2u);
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (0/2 Selected)");
}

// Ticks of hidden lines stay through filter changes and display formats, and the save acts on
// every car, shown or not.
TEST_F(FilterWindowTest, HiddenLinesKeepTheirTicksAndTheSaveActsOnEveryCar) {
    ui::TForm1& window = start();
    MainWindowHarness::clickLine(window.CLBox1, rowOf(window.CLBox1, "Kestrel Rally"), true);
    filter(window.CarFilter, "make");
    // The row is looked up after filtering, because the filter has renumbered the lines. Make19 is
    // installed, so this click takes its tick away.
    MainWindowHarness::clickLine(window.CLBox1, rowOf(window.CLBox1, "Make 19 Classic"), true);
    window.RGDisplay->findChildren<QRadioButton*>().at(5)->click(); // folders
    EXPECT_EQ(shown(window.CLBox1), (std::set<QString>{"Make19", "Make1999"}));
    filter(window.CarFilter, "");
    window.RGDisplay->findChildren<QRadioButton*>().at(0)->click();
    std::set<QString> ticked;
    for (int row = 0; row < window.CLBox1->count(); ++row) {
        if (window.CLBox1->isChecked(row)) {
            ticked.insert(window.CLBox1->shownText(row));
        }
    }
    // Five were ticked at the start; Kestrel was added and Make 19 taken away, so five remain,
    // whichever of them were hidden in between.
    EXPECT_EQ(ticked, (std::set<QString>{"Falcon GT Sport 2003", "Classic DS 21", "Kestrel Rally",
                                         "Vento R5 Caf\xC3\xA9", "Make 1999 Turbo"}));

    // Both cars whose ticks changed are hidden now. The save still has to move Kestrel out of bak
    // and Make19 into it.
    filter(window.CarFilter, "vento");
    harness.recorders.dialogs.boxes.clear(); // those of the start-up
    QTest::mouseClick(window.SBSave, Qt::LeftButton);
    EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(harness.game / "QX-EditCars/Kestrel/EditCar.car"));
    EXPECT_TRUE(std::filesystem::exists(harness.game / "QX-EditCars/bak/Make19/EditCar.car"));
}

TEST_F(FilterWindowTest, AllAndNoneActOnTheShownLinesWhileAFilterIsSet) {
    ui::TForm1& window = start();
    EXPECT_EQ(window.BNone->toolTip(), "Untick every line");
    filter(window.CarFilter, "make");
    EXPECT_EQ(window.BNone->toolTip(), "Untick the lines the filter shows");
    EXPECT_EQ(window.BAll->toolTip(), "Tick the lines the filter shows");
    QTest::mouseClick(window.BNone, Qt::LeftButton);
    // The filter shows Make19 and Make1999, both ticked, so None takes the count from 5 to 3 and
    // leaves the hidden cars alone.
    EXPECT_EQ(window.catalogue().selectedCarCount(), 3);
    EXPECT_FALSE(window.CLBox1->isChecked(rowOf(window.CLBox1, "Make 19 Classic")));
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (3/6 Selected, 2 of 6 shown)");

    filter(window.CarFilter, "");
    EXPECT_TRUE(window.CLBox1->isChecked(rowOf(window.CLBox1, "Vento R5 Caf\xC3\xA9")));
    EXPECT_EQ(window.BAll->toolTip(), "Tick every line");
    // Without a filter All reaches each line, the parked Kestrel included: 6.
    QTest::mouseClick(window.BAll, Qt::LeftButton);
    EXPECT_EQ(window.catalogue().selectedCarCount(), 6);
}

TEST_F(FilterWindowTest, EscapeClearsTheFilterAndHandsTheFocusBackAndTheShortcutsActInTheBox) {
    ui::TForm1& window = start();
    window.show();
    QApplication::setActiveWindow(&window);
    window.CarFilter->setFocus();
    filter(window.CarFilter, "falcon");
    QTest::keyClick(window.CarFilter, Qt::Key_Escape);
    EXPECT_TRUE(window.CarFilter->text().isEmpty());
    EXPECT_EQ(shown(window.CLBox1).size(), 6u);
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (5/6 Selected)");
    EXPECT_EQ(QApplication::focusWidget(), window.CLBox1) << "the list has the focus back";

    // Ctrl+Z in the box is the window's Undo last save, not an undo of the typing; Ctrl+Y and
    // Ctrl+Shift+Z its Redo.
    window.CarFilter->setFocus();
    filter(window.CarFilter, "falcon");
    // The first pair spells out its type because the braced ones after it have none of their own
    // and take it from there.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier)},
          {Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)},
          {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
        // Nothing has been saved, so each shortcut answers with one box; clearing in each round
        // counts them apart. The unchanged text shows that the edit box did not undo its own
        // typing.
        harness.recorders.dialogs.boxes.clear();
        QTest::keyClick(window.CarFilter, key, modifiers);
        EXPECT_EQ(window.CarFilter->text(), "falcon") << key;
        EXPECT_EQ(harness.recorders.dialogs.boxes.size(), 1U) << key << ": says there is none";
    }
    window.CarFilter->clear();

    for (const auto& [page, box] : {std::pair{0, window.CarFilter}, {1, window.SceneryFilter}}) {
        window.PageControl1->setCurrentIndex(page);
        // The focus is moved off the filter box first, so that finding it there afterwards is the
        // work of Ctrl+F.
        window.PageControl1->setFocus();
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), box) << page;
    }
}

// Typing in the list goes to the line that begins with all that was typed, not with its
// first letters only.
TEST_F(FilterWindowTest, TypeAheadMatchesTheWholePrefixTyped) {
    ui::TForm1& window = start();
    window.RGDisplay->findChildren<QRadioButton*>().at(5)->click(); // folders
    window.CLBox1->setCurrentRow(0);
    // Make19 matches as far as "make19"; the last two digits have to carry the selection on to
    // Make1999.
    QTest::keyClicks(window.CLBox1, "make1999");
    EXPECT_EQ(window.CLBox1->shownText(window.CLBox1->currentRow()), "Make1999");
    EXPECT_EQ(window.Label5->text(), "Make1999");

    // Lines the filter hides are passed over.
    filter(window.CarFilter, "1999");
    window.CLBox1->setCurrentRow(0);
    // Keys typed within the input interval extend the same search text. Without the wait, "make"
    // would be added to the "make1999" typed before and match nothing.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(window.CLBox1, "make");
    EXPECT_EQ(window.CLBox1->shownText(window.CLBox1->currentRow()), "Make1999");
}

} // namespace
} // namespace zelk
