/*
 * Drives the main window's car list with simulated mouse and key input, then checks its texts,
 * ticks, tooltips and geometry, the catalogue, and the recorded dialogs and shell calls. A test
 * first writes cars, sceneries or rumm.ini into the harness's game folder and then calls start(),
 * which brings the window up on the car page; what lies on disk at that moment is what the lists
 * are built from. Boxes raised during the start-up are recorded too, so a test that compares the
 * whole record has to clear it after start().
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

class CarListWindowTest : public ::testing::Test {
protected:
    // To be called before start(). The values are class, model and number: {"Vento", "Vento R5",
    // 7} in folder zeta gives the line "007. Vento R5 (zeta)" in display format 3. A parked car
    // lies under QX-EditCars/bak and starts unticked; an installed one starts ticked.
    void car(const std::string& folder, const fixtures::CarSpec& values, bool parked = false) {
        fixtures::writeCar(harness.game.path(), folder, values, parked);
    }
    ui::TForm1& start() {
        ui::TForm1& window = harness.start();
        window.PageControl1->setCurrentIndex(0);
        return window;
    }
    // The tick of each line, by its text.
    std::map<std::string, bool> ticksByText(ui::TForm1& window) const {
        // Keyed by text, so the result is the same after the lines change places. Two lines with
        // equal text would fold into one entry, so the cars of a test that uses this need distinct
        // texts in each format it picks.
        std::map<std::string, bool> ticks;
        for (int row = 0; row < window.CLBox1->count(); ++row) {
            ticks[window.CLBox1->lineText(row)] = window.CLBox1->isChecked(row);
        }
        return ticks;
    }
    // The item is the button's position in the group and also the number kept in
    // options.displayFormat: 3 is number, class, model and folder, 5 the folder alone.
    static void chooseFormat(ui::TForm1& window, int item) {
        window.RGDisplay->findChildren<QRadioButton*>().at(item)->click();
    }
    // The first line containing the part wins and letter case counts, so pass a piece of text that
    // one line alone has. No match gives -1, and a row found here may be another car's once the
    // list is sorted.
    static int rowOf(ui::TForm1& window, const std::string& part) {
        for (int row = 0; row < window.CLBox1->count(); ++row) {
            if (window.CLBox1->lineText(row).find(part) != std::string::npos) {
                return row;
            }
        }
        return -1;
    }
    // Space acts on the current line, so the row is made current first. The tick is flipped, not
    // set: the caller has to know its state before.
    static void toggleTick(ui::TForm1& window, int row) {
        window.CLBox1->setCurrentRow(row);
        QTest::keyClick(window.CLBox1, Qt::Key_Space);
    }

    // googletest builds a new fixture object for each test, and with it a new harness.
    MainWindowHarness harness;
};

TEST_F(CarListWindowTest, ACarFileThatNoProgramOpensIsSaidSo) {
    car("Falcon", {"Falcon GT", "Falcon GT Sport", 7});
    ui::TForm1& window = start();
    // With opens false the shell recorder still notes the path but reports a failure, which is
    // what brings up the warning. The boxes are cleared next because the test compares the whole
    // record with a single box.
    harness.recorders.shell.opens = false;
    harness.recorders.dialogs.boxes.clear();
    MainWindowHarness::clickLine(window.CLBox1, 0);
    // An item view gets its mouse events through its viewport, and visualRect() is in viewport
    // coordinates, so the event goes there and not to the list itself.
    QTest::mouseDClick(window.CLBox1->viewport(), Qt::LeftButton, {},
                       window.CLBox1->visualRect(window.CLBox1->lineIndex(0)).center());
    const std::string carFile = harness.game / "QX-EditCars/Falcon/EditCar.car";
    EXPECT_EQ(harness.recorders.shell.opened, std::vector<std::string>{carFile});
    EXPECT_EQ(harness.recorders.dialogs.boxes,
              (std::vector<fixtures::ShownBox>{{"No program on this system opens " + carFile + ".",
                                                "ZELK Manager", MessageIcon::Warning}}));
}

TEST_F(CarListWindowTest, ArrowKeysShowTheCarOfTheLineLikeAClick) {
    car("Falcon", {"Falcon GT", "Falcon GT Sport", 7});
    car("Kestrel", {"Kestrel", "Kestrel Rally", 9});
    ui::TForm1& window = start();
    ASSERT_EQ(window.CLBox1->count(), 2);
    MainWindowHarness::clickLine(window.CLBox1, 0);
    EXPECT_EQ(window.Label4->text().toStdString(), window.CLBox1->lineText(0));
    // The click left row 0 current, so Down lands on row 1 and Up returns to row 0. Label4 has to
    // follow the current line however it was reached.
    QTest::keyClick(window.CLBox1, Qt::Key_Down);
    EXPECT_EQ(window.Label4->text().toStdString(), window.CLBox1->lineText(1));
    QTest::keyClick(window.CLBox1, Qt::Key_Up);
    EXPECT_EQ(window.Label4->text().toStdString(), window.CLBox1->lineText(0));
}

// Entered by Tab, the list shows its first line's car at once, and a Space ticks that car.
TEST_F(CarListWindowTest, ALineReachedByTheKeyboardIsShownAsAClickedOne) {
    car("Falcon", {"Falcon GT", "Falcon GT Sport", 7});
    car("Kestrel", {"Kestrel", "Kestrel Rally", 9});
    ui::TForm1& window = start();
    window.show();
    // A widget gets the keyboard focus only in the active window, so the window is shown and
    // activated before setFocus(). The events are processed before the current row is read.
    QApplication::setActiveWindow(&window);
    window.CLBox1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_GE(window.CLBox1->currentRow(), 0);
    const int row = window.CLBox1->currentRow();
    EXPECT_EQ(window.Label4->text().toStdString(), window.CLBox1->lineText(row));
    const bool ticked = window.CLBox1->isChecked(row);
    QTest::keyClick(window.CLBox1, Qt::Key_Space);
    EXPECT_NE(window.CLBox1->isChecked(row), ticked);
    EXPECT_EQ(window.Label4->text().toStdString(), window.CLBox1->lineText(row));
}

TEST_F(CarListWindowTest, TooltipsShowTheWholeTextExactlyWhereItIsCut) {
    // A class name of 120 wide letters fits neither the list line nor Label3, while "GT" fits
    // both. An empty tip is the sign for a text that is not cut.
    const std::string longName(120, 'W');
    car("Short", {"GT", "GT Falcon", 7});
    car("Long", {longName, longName + " Kestrel", 9});
    fixtures::writeFile(harness.game / "rumm.ini",
                        "[Set1]\r\nName=A preset name far too long for its button\r\n\r\n"
                        "[Set2]\r\nName=Rally\r\n\r\n");
    ui::TForm1& window = start();
    const int longRow = rowOf(window, "Kestrel");
    const int shortRow = rowOf(window, "Falcon");
    EXPECT_EQ(window.CLBox1->cutLineTip(longRow).toStdString(), window.CLBox1->lineText(longRow));
    EXPECT_EQ(window.CLBox1->cutLineTip(shortRow), QString());

    MainWindowHarness::clickLine(window.CLBox1, longRow);
    EXPECT_EQ(window.Label3->toolTip().toStdString(), longName);
    EXPECT_EQ(window.Label5->toolTip(), QString()); // "Long" fits
    MainWindowHarness::clickLine(window.CLBox1, shortRow);
    EXPECT_EQ(window.Label3->toolTip(), QString());

    EXPECT_EQ(window.BChoose[0]->toolTip(), "A preset name far too long for its button");
    EXPECT_EQ(window.BChoose[1]->toolTip(), QString());

    // The display formats keep their place and width: the longest is cut there.
    const QList<QRadioButton*> formats = window.RGDisplay->findChildren<QRadioButton*>();
    ASSERT_EQ(formats.size(), 6);
    EXPECT_EQ(formats[3]->toolTip(), "RC. Class Model (Folder)");
    EXPECT_EQ(formats[5]->toolTip(), QString()); // "Folder"
}

TEST_F(CarListWindowTest, FormatsAndSortingKeepEveryTick) {
    car("zeta", {"Vento", "Vento R5", 7});
    car("Alpha", {"aurora", "aurora S", 1234});
    car("Mid", {"Kestrel", "Kestrel Rally", 42}, true);
    car("beta", {"Bergmann", "Bergmann 400", 105}, true);
    ui::TForm1& window = start();
    // Kestrel is parked and so starts unticked; this makes three of four ticked and checks that a
    // tick not yet saved survives the rebuilt lines as well.
    toggleTick(window, rowOf(window, "Kestrel")); // ticked just before the change
    const std::map<std::string, bool> byFolder = {
        {"zeta", true}, {"Alpha", true}, {"Mid", true}, {"beta", false}};

    const char* const format3[] = {"007. Vento R5 (zeta)", "1234. aurora S (Alpha)",
                                   "042. Kestrel Rally (Mid)", "105. Bergmann 400 (beta)"};
    chooseFormat(window, 3);
    std::map<std::string, bool> expected;
    for (const char* text : format3) {
        // Takes the folder out of the expected line: "007. Vento R5 (zeta)" gives "zeta)" after
        // the bracket, and dropping the last character leaves "zeta", the key into byFolder.
        const std::string folder = std::string(text).substr(std::string(text).find('(') + 1);
        expected[text] = byFolder.at(folder.substr(0, folder.size() - 1));
    }
    EXPECT_EQ(ticksByText(window), expected);
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (3/4 Selected)");

    window.CBSort->click();
    ASSERT_TRUE(window.CBSort->isChecked());
    // Numbers are padded to three digits, so 007 and 042 sort before 105 as text too; 1234 comes
    // after 105 because its second digit is higher.
    EXPECT_EQ(window.CLBox1->lineTexts(),
              (std::vector<std::string>{"007. Vento R5 (zeta)", "042. Kestrel Rally (Mid)",
                                        "105. Bergmann 400 (beta)", "1234. aurora S (Alpha)"}));
    EXPECT_EQ(ticksByText(window), expected);

    chooseFormat(window, 5);
    // The order ignores letter case: by plain byte values "Mid" would come before "beta".
    EXPECT_EQ(window.CLBox1->lineTexts(),
              (std::vector<std::string>{"Alpha", "beta", "Mid", "zeta"}));
    EXPECT_EQ(ticksByText(window), (std::map<std::string, bool>(byFolder.begin(), byFolder.end())));
    EXPECT_EQ(window.catalogue().options.displayFormat, 5);
    EXPECT_TRUE(window.catalogue().options.sortList);
}

TEST_F(CarListWindowTest, CountCaptionTurnsDarkRedAboveThirty) {
    for (int i = 0; i < 31; ++i) {
        car("Car" + std::to_string(i), {"Class", "Model " + std::to_string(i), 1}, i == 30);
    }
    ui::TForm1& window = start();
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (30/31 Selected)");
    EXPECT_EQ(window.Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(window.Label1->toolTip().isEmpty());
    // Parked cars are listed after the installed ones, so row 30 is the parked Car30. Ticking it
    // takes the count from 30, which is still black, to 31.
    toggleTick(window, 30);
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (31/31 Selected)");
    EXPECT_EQ(window.Label1->palette().color(QPalette::WindowText), QColor(160, 0, 0));
    EXPECT_TRUE(window.Label1->toolTip().startsWith("31 add-on cars are ticked, more than 30"))
        << window.Label1->toolTip().toStdString();
}

TEST_F(CarListWindowTest, ResizingSizesThePagesAndListColumns) {
    ui::TForm1& window = start();
    struct Case {
        int width, height;
        int listWidth, carColumns, sceneryColumns;
    };
    // The list is 307 narrower than the form: 1024 gives 717, 807 gives 500, 700 gives 393. The
    // last case is held at 620 and so gives 313.
    const Case cases[] = {
        {1024, 768, 717, 2, 3},
        {807, 600, 500, 1, 2},
        {700, 450, 393, 1, 1},
        {500, 300, 313, 1, 1}, // smaller than the minimum: stays at 620 x 450
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        window.setFormSize(c.width, c.height);
        EXPECT_EQ(window.formWidth(), std::max(c.width, 620));
        EXPECT_EQ(window.formHeight(), std::max(c.height, 450));
        EXPECT_EQ(window.PageControl1->width(), window.formWidth() - 144);
        EXPECT_EQ(window.PageControl1->height(), window.formHeight() - 27);
        EXPECT_EQ(window.CLBox1->width(), c.listWidth);
        EXPECT_EQ(window.CLBox1->height(),
                  window.formHeight() - 27 - 46 - ui::TForm1::kFilterHeight);
        EXPECT_EQ(window.CarFilter->width(), c.listWidth - ui::TForm1::kInstallWidth - 2);
        EXPECT_EQ(window.CarInstall->geometry().right(), window.CLBox1->geometry().right());
        // QRect::bottom() is the last pixel row inside the rectangle, so adding 1 means that the
        // list begins directly below the filter box, with no gap or overlap.
        EXPECT_EQ(window.CLBox1->y(), window.CarFilter->geometry().bottom() + 1);
        EXPECT_EQ(window.CLBox1->columns(), c.carColumns);
        EXPECT_EQ(window.CLBox3->columns(), c.sceneryColumns);
        // 476 is the page width at the smallest form (620 - 144) and 319 the group's place there.
        // At 1024 the page is 880 wide, so the group moves to 723.
        EXPECT_EQ(window.GroupBox1->x(), window.PageControl1->width() - 476 + 319);
        EXPECT_EQ(window.catalogue().options.windowWidth, window.formWidth());
        // The profile list takes the gained height; the presets keep their distance below it.
        const int gained = window.formHeight() - 450;
        // At a form height of 768 the gain is 318, so the profile list is 391 high and CBBup moves
        // from 172 to 490.
        EXPECT_EQ(window.CLBox2->height(), 73 + gained);
        EXPECT_EQ(window.BChoose.back()->y(), 268 + 32 * (kPresetCount - 1) + gained);
        EXPECT_EQ(window.CBBup->y(), 172 + gained);
        // The status bar below the form, across the window: a save's summary is readable at
        // the smallest size too.
        EXPECT_GT(window.StatusLine->y(), window.PageControl1->geometry().bottom());
        EXPECT_GT(window.StatusLine->y(), window.BChoose.back()->geometry().bottom());
        EXPECT_EQ(window.StatusLine->width(), window.width() - 12);
        EXPECT_LE(window.StatusLine->geometry().bottom(), window.height());
    }
    // This resize does not go through setFormSize(), so the minimum has to hold for the window's
    // own resizing as well.
    window.resize(100, 100); // dragging below the minimum
    EXPECT_EQ(window.formWidth(), 620);
    EXPECT_EQ(window.formHeight(), 450);
}

TEST_F(CarListWindowTest, AllAndNoneActOnTheListOfThePageShown) {
    car("One", {"C", "One", 1});
    car("Two", {"C", "Two", 1}, true);
    fixtures::writeScenery(harness.game.path(), "Alps", {"alps", "Alps"});
    fixtures::writeFrontEnd(harness.game.path(), {});
    ui::TForm1& window = start();
    window.PageControl1->setCurrentIndex(1);
    QTest::mouseClick(window.BAll, Qt::LeftButton);
    EXPECT_TRUE(window.catalogue().scenery(1).ticked);
    EXPECT_TRUE(window.CLBox3->isChecked(0));
    // The catalogue counts from 1 and list rows from 0, so car(2) is the parked "Two" and row 0 is
    // car(1). It must stay unticked: All was pressed on the scenery page.
    EXPECT_FALSE(window.catalogue().car(2).enabled);
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (1/1 Selected)");
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (1/2 Selected)");

    window.PageControl1->setCurrentIndex(0);
    QTest::mouseClick(window.BNone, Qt::LeftButton);
    EXPECT_FALSE(window.catalogue().car(1).enabled);
    EXPECT_FALSE(window.CLBox1->isChecked(0));
    EXPECT_TRUE(window.catalogue().scenery(1).ticked);
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (0/2 Selected)");
}

TEST_F(CarListWindowTest, DoubleClickOpensTheCarFileWhereItLies) {
    car("Installed", {"C", "Installed", 1});
    car("Parked", {"C", "Parked", 1}, true);
    const std::string accented = fixtures::withAccent("Z Caf"); // no UTF-8, but on Windows
    car(accented, {"C", "Z Caf\xE9", 1});
    ui::TForm1& window = start();
    // Called directly, since without a current line there is nothing to double-click on; the
    // handler has to cope with that.
    window.CLBox1DblClick(); // nothing selected: nothing opened
    EXPECT_TRUE(harness.recorders.shell.opened.empty());
    for (int row = 0; row < 3; ++row) {
        const QRect line = window.CLBox1->visualRect(window.CLBox1->lineIndex(row));
        QTest::mouseClick(window.CLBox1->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(window.CLBox1->viewport(), Qt::LeftButton, {}, line.center());
    }
    // Three paths for three clicks and three double-clicks: a single click opens nothing. The
    // parked car is opened from bak, and the accented folder keeps the very bytes it has on disk.
    EXPECT_EQ(harness.recorders.shell.opened,
              (std::vector<std::string>{harness.game / "QX-EditCars/Installed/EditCar.car",
                                        harness.game / ("QX-EditCars/" + accented + "/EditCar.car"),
                                        harness.game / "QX-EditCars/bak/Parked/EditCar.car"}));
}

TEST_F(CarListWindowTest, FolderWarningsAreShownDuringStartUp) {
    car("Alpha", {"C", "A", 1});
    // The same folder name both installed and parked is the clash under test; the two count as one
    // car in the catalogue.
    car("Alpha", {"C", "A", 1}, true);
    fixtures::makeDirectories(harness.game / "QX-EditCars/Unfinished");
    ui::TForm1& window = start();
    EXPECT_EQ(window.catalogue().carCount(), 1);
    std::vector<std::string> texts;
    // Other boxes may come up during the start-up, so just those captioned "Error" are compared.
    // Their order counts: the skipped folder is reported before the clash of names.
    for (const auto& box : harness.recorders.dialogs.boxes) {
        if (box.caption == "Error") {
            texts.push_back(box.text);
        }
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Folder Unfinished contains no EditCar.car file. Folder skipped.",
                  "Two folders with identical names (Alpha) encountered.\n\rDevodare will ignore "
                  "this. You have to delete one of them."}));
}

} // namespace
} // namespace zelk
