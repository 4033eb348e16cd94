/*
 * Drives the scenery page of the main window through real clicks and compares what its widgets
 * show with the scenery folders each test has written to disk. A test lays out its folders first
 * and then starts the window, through start() when a front end is wanted or through the harness
 * directly when it is not. From there it selects or ticks lines and reads back labels, ticks,
 * message boxes or the saved database. The harness is shared by the helpers and owns the game
 * folder, the recorded dialogs and the release notes window.
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;
using fixtures::ScenerySpec;
using fixtures::TrackSpec;

// The defaults are values the track panel can name: 1 shows as "Tarmac" for the pavement and as
// "Off the Road" for the terrain. The checkpoint and off-road flags have no parameter, so a test
// that needs them sets them on the result.
TrackSpec track(const char* name, float km, std::uint8_t stage = 0, std::uint8_t pavement = 1,
                std::uint8_t terrain = 1) {
    TrackSpec built{name};
    built.lengthKm = km;
    built.stage = stage;
    built.pavement = pavement;
    built.terrain = terrain;
    return built;
}

class SceneryListWindowTest : public ::testing::Test {
protected:
    void scenery(const std::string& folder, ScenerySpec built) {
        fixtures::writeScenery(harness.game.path(), folder, built);
    }
    // The front end is written before the window starts. Called without an argument it exists but
    // registers nothing, so the sceneries start unticked, which differs from having no front end.
    ui::TForm1& start(const std::vector<ScenerySpec>& registered = {}) {
        fixtures::writeFrontEnd(harness.game.path(), registered);
        return harness.start();
    }
    // Clicks the line itself and so selects it. Passing true as a third argument to clickLine()
    // changes the tick instead.
    void select(ui::TForm1& window, int row) { MainWindowHarness::clickLine(window.CLBox3, row); }
    // An item view receives its mouse events through the viewport, and visualItemRect() answers in
    // viewport coordinates, so the click goes there and not to the list widget.
    void selectTrack(ui::TForm1& window, int row) {
        const QRect line = window.LBox1->visualItemRect(window.LBox1->item(row));
        QTest::mouseClick(window.LBox1->viewport(), Qt::LeftButton, {}, line.center());
    }

    MainWindowHarness harness;
};

TEST_F(SceneryListWindowTest, DisplayFormatsShowTitleAndEngineName) {
    scenery("Alps", {"alps2", "Alpine Pass"});
    // A scenery file that can't be read still gets a line and counts in the total. Its title and
    // engine name are empty, which gives "" in the first format, " ()" in the second and 1/2 in
    // the caption.
    fixtures::writeFile(harness.game / "QX-EditTracks/Broken/EditTrack.sci", "WRONGMAGIC");
    ui::TForm1& window = start({{"alps2", "x"}});
    EXPECT_EQ(window.CLBox3->lineTexts(), (std::vector<std::string>{"Alpine Pass", ""}));
    EXPECT_TRUE(window.CLBox3->isChecked(0));
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (1/2 Selected)");
    // Index 1 is the second display format, which adds the engine name and not the folder:
    // "alps2", although the folder is "Alps". The lines are renamed in place, so the ticks must
    // stay where they were.
    window.RGDisplay2->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(window.CLBox3->lineTexts(), (std::vector<std::string>{"Alpine Pass (alps2)", " ()"}));
    EXPECT_TRUE(window.CLBox3->isChecked(0));
    EXPECT_FALSE(window.CLBox3->isChecked(1));
}

TEST_F(SceneryListWindowTest, SortingKeepsTicksAndUnsortingRestoresCatalogueOrder) {
    scenery("A", {"e1", "zulu"});
    scenery("B", {"e2", "Alpha"});
    scenery("C", {"e3", "mike"});
    // Only "mike" is registered, so one tick can be followed: row 2 in catalogue order, row 1 once
    // sorted between "Alpha" and "zulu", and row 2 again after the sort is switched off.
    ui::TForm1& window = start({{"e3", "x"}});
    window.CBSort2->click();
    EXPECT_EQ(window.CLBox3->lineTexts(), (std::vector<std::string>{"Alpha", "mike", "zulu"}));
    EXPECT_EQ(window.CLBox3->isChecked(1), true);
    EXPECT_EQ(window.CLBox3->isChecked(0) || window.CLBox3->isChecked(2), false);
    window.CBSort2->click();
    EXPECT_EQ(window.CLBox3->lineTexts(), (std::vector<std::string>{"zulu", "Alpha", "mike"}));
    EXPECT_TRUE(window.CLBox3->isChecked(2));
}

TEST_F(SceneryListWindowTest, TrackPanelShowsLengthFlagsAndNames) {
    TrackSpec stageTwo = track("Two", 7.0f, 2, 13, 7);
    stageTwo.checkpoint = 1;
    stageTwo.offRoad = 1;
    scenery("A", {"e",
                  "Tracks",
                  {track("One", 12.5f, 1, 1, 1), stageTwo, track("Three", 2.25f),
                   track("Four", 2.35f, 0, 14, 0)}});
    ui::TForm1& window = start();
    select(window, 0);
    struct Expected {
        QString length, pavement, terrain;
        bool stage, checkpoint, offRoad;
    };
    // The lengths pin the rounding to one decimal: 2.25 is an exact tie and goes to the even 2.2,
    // while 2.35f is stored slightly below 2.35 and gives 2.3. A whole number loses its decimal,
    // so 7.0 reads "7 km". Stage value 1 ticks the box but 2 does not, and a code without a name
    // is shown with its number.
    const Expected expected[] = {
        {"Length: 12.5 km", "Pavement: Tarmac", "Terrain: Off the Road", true, false, false},
        {"Length: 7 km", "Pavement: Concrete", "Terrain: Terrain", false, true, true},
        {"Length: 2.2 km", "Pavement: Tarmac", "Terrain: Off the Road", false, false, false},
        {"Length: 2.3 km", "Pavement: unknown (14)", "Terrain: unknown (0)", false, false, false},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        selectTrack(window, row);
        const Expected& e = expected[row];
        // The label uses the decimal point of the system locale, so the expected text is converted
        // before comparing. The length is the only place where these strings hold a dot.
        EXPECT_EQ(window.Label15->text(),
                  QString(e.length).replace('.', QLocale::system().decimalPoint()));
        EXPECT_EQ(window.Label18->text(), e.pavement);
        EXPECT_EQ(window.Label19->text(), e.terrain);
        EXPECT_EQ(window.CheckBox2->isChecked(), e.stage);
        EXPECT_EQ(window.CheckBox3->isChecked(), e.checkpoint);
        EXPECT_EQ(window.CheckBox4->isChecked(), e.offRoad);
    }
}

TEST_F(SceneryListWindowTest, ASceneryWithoutTracksClearsTheTrackPanel) {
    scenery("A", {"a", "Alps", {track("Climb", 20.0f, 1, 2, 3)}});
    scenery("B", {"b", "Bare"});
    ui::TForm1& window = start();
    // The panel is filled first. Otherwise the bare captions checked below could simply be what
    // the window started with.
    select(window, 0);
    ASSERT_EQ(window.Label15->text(), "Length: 20 km");
    select(window, 1);
    EXPECT_EQ(window.LBox1->count(), 0);
    EXPECT_EQ(window.Label15->text(), "Length:");
    EXPECT_FALSE(window.CheckBox2->isChecked());
    EXPECT_EQ(window.Label18->text(), "Pavement:");
    EXPECT_EQ(window.Label19->text(), "Terrain:");
}

TEST_F(SceneryListWindowTest, MissingFrontEndDisablesThePageWithoutAList) {
    scenery("A", {"e", "Title"});
    ui::TForm1& window = harness.start();
    EXPECT_FALSE(window.TabSheet2->isEnabled());
    EXPECT_EQ(window.CLBox3->count(), 0);
    // The folder is scanned even though the page is disabled. Catalogue numbers start at 1, so
    // scenery(1) belongs to the first line, row 0.
    EXPECT_EQ(window.catalogue().sceneryCount(), 1);
    QTest::mouseClick(window.BAll, Qt::LeftButton); // no line, nothing to tick
    EXPECT_FALSE(window.catalogue().scenery(1).ticked);
    EXPECT_EQ(window.Label6->text(), "Add-on Sceneries (0/1 Selected)");
}

// The game knows a scenery by its engine name: a second copy (an update in a new folder) is
// marked with the first, one message names them, and a save registers at most one of them.
TEST_F(SceneryListWindowTest, SceneriesSharingAnEngineNameAreMarkedAndOnlyOneIsSaved) {
    scenery("Alps", {"alps", "Old Alps"});
    // The engine names differ in case only and still count as the same name. The messages use the
    // spelling of the first folder.
    scenery("AlpsV2", {"ALPS", "New Alps"});
    scenery("Dunes", {"dunes", "Dunes"});
    // These folders keep the messages about missing cars and profiles away, so the one box
    // expected after the start is the one about the shared name.
    fixtures::makeDirectories(harness.game / "QX-EditCars/bak");
    fixtures::makeDirectories(harness.game / "QX-SavesSinglePM");
    ui::TForm1& window = start({{"alps", "x"}});
    ASSERT_EQ(harness.recorders.dialogs.boxes.size(), 1U);
    EXPECT_EQ(harness.recorders.dialogs.boxes[0].text,
              "The game knows a scenery by its engine name, and these scenery folders share one, "
              "so only one of each group can be registered:\n  \"Alps\" and \"AlpsV2\": "
              "\"alps\" (the front end registers that name, and nothing tells which folder it was "
              "meant for: \"Alps\", the first, is ticked)\nTick the one the game should use. To "
              "keep the others out of the way, move their folders out of \"QX-EditTracks\".");
    EXPECT_TRUE(window.CLBox3->isChecked(0));
    EXPECT_FALSE(window.CLBox3->isChecked(1));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Rows 0 and 1 share the name and row 2 does not. Comparing each result with this flag
        // also proves that the unrelated scenery carries no mark.
        const bool marked = row < 2;
        EXPECT_EQ(window.CLBox3->lineIndex(row).data(Qt::ForegroundRole).value<QColor>() ==
                      ui::warningColour(),
                  marked);
        EXPECT_EQ(window.CLBox3->lineTip(row).contains(QString::fromStdString(
                      "Folder \"" + std::string(row == 0 ? "Alps" : "AlpsV2") + "\". ")),
                  marked);
        EXPECT_EQ(window.CLBox3->lineTip(row).contains("Shares its engine name \"alps\" with one "
                                                       "other scenery folder"),
                  marked);
    }

    const std::string database = harness.game / "FrontEnd/QX.ds";
    // The content is kept so that the refused save can be shown to have left the database
    // untouched.
    const std::string before = fixtures::readFile(database);
    // Ticking the second copy leaves the first ticked. The conflict is therefore reported when
    // saving, not resolved by the click.
    MainWindowHarness::clickLine(window.CLBox3, 1, true);
    ASSERT_TRUE(window.catalogue().scenery(2).ticked);
    EXPECT_FALSE(window.SBSaveClick());
    EXPECT_EQ(harness.recorders.dialogs.boxes.back().text,
              "Nothing was saved: the sceneries \"Alps\" and \"AlpsV2\" are both ticked, but "
              "they share the engine name \"alps\", by which the game knows a scenery, so only one "
              "of them can be registered. Untick all but one and save again.");
    EXPECT_EQ(fixtures::readFile(database), before);

    MainWindowHarness::clickLine(window.CLBox3, 0, true);
    ASSERT_FALSE(window.catalogue().scenery(1).ticked);
    EXPECT_TRUE(window.SBSaveClick());
    const std::string saved = fixtures::readFile(database);
    // The titles are compared because the engine names can't tell the two copies apart.
    EXPECT_EQ(saved.find("Old Alps"), std::string::npos);
    EXPECT_NE(saved.find("New Alps"), std::string::npos);
}

TEST_F(SceneryListWindowTest, ReleaseNotesReplaceWhatTheWindowShowed) {
    ScenerySpec first{"one", "First"};
    first.releaseNotes = "Line 1\r\nLine 2\r\nLine 3";
    ScenerySpec second{"two", "Second"};
    scenery("A", first);
    scenery("B", second);
    ui::TForm1& window = start();
    EXPECT_FALSE(window.Button2->isEnabled()); // nothing selected, no notes to show

    select(window, 0);
    window.Button2->click();
    ASSERT_TRUE(harness.releaseNotes.isVisible());
    EXPECT_EQ(harness.releaseNotes.windowTitle(), "Release Notes");
    // Each CR LF pair must count as one line break, so three lines give three blocks.
    EXPECT_EQ(harness.releaseNotes.Memo1->blockCount(), 3);
    EXPECT_EQ(harness.releaseNotes.Memo1->toPlainText(), "Line 1\nLine 2\nLine 3");
    EXPECT_TRUE(harness.releaseNotes.Memo1->isReadOnly());

    // The notes window is still open here. A scenery without notes must empty it, or the text of
    // the first one would appear to belong to the second.
    select(window, 1);
    window.Button2->click();
    EXPECT_EQ(harness.releaseNotes.Memo1->toPlainText(), "");
    harness.releaseNotes.Button1->click();
    EXPECT_FALSE(harness.releaseNotes.isVisible());

    select(window, 0);
    window.Button2->click();
    EXPECT_TRUE(harness.releaseNotes.isVisible());
    EXPECT_EQ(harness.releaseNotes.Memo1->blockCount(), 3);
}

TEST_F(SceneryListWindowTest, ReleaseNotesOpenBesideTheWindowScrollAndCloseOnEscape) {
    ScenerySpec long_{"one", "Long"};
    // Two hundred lines are more than the window can show at once, which makes the scroll bar
    // necessary.
    for (int line = 0; line < 200; ++line) {
        long_.releaseNotes += "A line of the notes\r\n";
    }
    scenery("A", long_);
    ui::TForm1& window = start();
    select(window, 0);
    window.Button2->click();
    ui::TForm4& notes = harness.releaseNotes;
    ASSERT_TRUE(notes.isVisible());
    // Layout and scroll bars settle when pending events are handled, so this comes before the
    // visibility check.
    QApplication::processEvents();
    EXPECT_TRUE(notes.Memo1->verticalScrollBar()->isVisible());
    // The screen has no room beside the window: the notes cover its right part only.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(notes.frameGeometry().topLeft()));
    EXPECT_GT(notes.frameGeometry().left(), window.frameGeometry().left());
    EXPECT_GT(notes.frameGeometry().top(), window.frameGeometry().top());

    QTest::keyClick(&notes, Qt::Key_Escape);
    EXPECT_FALSE(notes.isVisible());
}

} // namespace
} // namespace zelk
