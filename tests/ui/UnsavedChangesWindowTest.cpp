/*
 * Drives the whole main window through clicks and keys against a small game folder on disk, and
 * checks what it does with choices that are not saved yet. Each test changes something through the
 * window, then compares the title, the recorded dialog boxes and the files. The answers to dialogs
 * are queued in harness.recorders.dialogs before the key or click that opens the box, because the
 * box is answered while that call runs. Where a test queues no answer, the box counts as Back,
 * Cancel or Close. Snapshots of the folder, taken before and after a save, show whether undo, redo
 * and history put every file back.
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"
#include "support/ShownPaths.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"

#include <QApplication>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// The title without a mark. Tests compare the whole title, so equality with this text also proves
// that no "*" stands before it.
constexpr const char* kTitle = "ZELK Manager by Jalvo";

// Installed Aurora, parked Vento; Hills registered; Anna ticked in rumm.ini, Ben not.
class UnsavedChangesTest : public ::testing::Test {
public:
    // The folder is complete before the window starts, since the window lists what it read then. A
    // car written later shows up only after a new start or a reading again.
    void SetUp() override {
        const std::string root = harness.game.path();
        fixtures::writeSmallGame(root);
        fixtures::writeProfile(root, "Anna", 2, 1);
        fixtures::writeProfile(root, "Ben", 2, 1);
        // Only Anna is named, so in CLBox2 row 0 starts ticked and row 1, Ben, does not. Tests
        // that need a real change therefore tick row 1.
        fixtures::writeFile(harness.game / "rumm.ini", "[Profiles]\r\nAnna\r\n");
        window = &harness.start();
        window->PageControl1->setCurrentIndex(0);
        QApplication::setActiveWindow(window); // for the keys
        // Forgets any box recorded while starting, so that box counts in the tests begin at zero.
        harness.recorders.dialogs.boxes.clear();
    }
    // Finds the row by the text shown ("Vento R5"), not by the folder's name ("Vento"). The text
    // has to be in the list: otherwise the row would be the number of lines, one past the last.
    // Space flips the tick, so a second call takes the first one back.
    void toggleCar(const std::string& text) {
        const auto texts = window->CLBox1->lineTexts();
        window->CLBox1->setCurrentRow(
            static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin()));
        QTest::keyClick(window->CLBox1, Qt::Key_Space);
    }
    // Row 0 is Hills, which starts registered, so the first call unregisters it and the second
    // registers it again.
    void toggleScenery() {
        window->CLBox3->setCurrentRow(0);
        QTest::keyClick(window->CLBox3, Qt::Key_Space);
    }
    // The item is a position among the radio buttons in the order findChildren gives them. The
    // tests count on 0 being the format chosen at the start.
    void format(int item) { window->RGDisplay->findChildren<QRadioButton*>().at(item)->click(); }
    // Asks the disk and not the list, so it stays false for a car that is ticked but not saved.
    bool ventoInstalled() const {
        return std::filesystem::exists(harness.game / "QX-EditCars/Vento");
    }

    MainWindowHarness harness;
    // Points at the window that harness.start() returns by reference. A test that starts the
    // harness again must take this pointer anew.
    ui::TForm1* window = nullptr;
};

// One choice and the way back from it. The functions get the fixture as an argument because the
// parameters are made before any fixture exists.
struct Change {
    const char* name;
    std::function<void(UnsavedChangesTest&)> make;
    std::function<void(UnsavedChangesTest&)> undo;
};

// GoogleTest finds this overload through the namespace of Change and prints the name with a
// failing case, in place of the raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* os) {
    *os << change.name;
}

class UnsavedMarkTest : public UnsavedChangesTest, public ::testing::WithParamInterface<Change> {};

// Every choice that a save writes puts a "*" before the title; going back to what the folder
// holds takes it away.
TEST_P(UnsavedMarkTest, MarksTheTitleUntilTheChoiceIsBack) {
    EXPECT_EQ(window->windowTitle(), kTitle);
    GetParam().make(*this);
    EXPECT_EQ(window->windowTitle(), QString("*") + kTitle);
    GetParam().undo(*this);
    EXPECT_EQ(window->windowTitle(), kTitle);
}

// In each pair the second step must lead back to what the folder holds. That is why ProfileTick
// sets row 1 to true and then false: Anna's row is ticked already, and setting it to true would
// change nothing. RevertedCarTick goes back with the Revert button instead of a second Space. The
// names become parts of test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Choices, UnsavedMarkTest,
    ::testing::Values(Change{"CarTick", [](auto& t) { t.toggleCar("Vento R5"); },
                             [](auto& t) { t.toggleCar("Vento R5"); }},
                      Change{"RevertedCarTick", [](auto& t) { t.toggleCar("Aurora S"); },
                             [](auto& t) { QTest::mouseClick(t.window->BRevert, Qt::LeftButton); }},
                      Change{"SceneryTick", [](auto& t) { t.toggleScenery(); },
                             [](auto& t) { t.toggleScenery(); }},
                      Change{"ProfileTick", [](auto& t) { t.window->CLBox2->setChecked(1, true); },
                             [](auto& t) { t.window->CLBox2->setChecked(1, false); }},
                      Change{"MakeBackups", [](auto& t) { t.window->CBBup->click(); },
                             [](auto& t) { t.window->CBBup->click(); }},
                      Change{"DisplayFormat", [](auto& t) { t.format(3); },
                             [](auto& t) { t.format(0); }},
                      Change{"SortedList", [](auto& t) { t.window->CBSort->click(); },
                             [](auto& t) { t.window->CBSort->click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsavedChangesTest, MovingOrResizingTheWindowIsNoChange) {
    window->setFormSize(900, 700);
    EXPECT_EQ(window->windowTitle(), kTitle);
}

TEST_F(UnsavedChangesTest, ACompletedSaveTakesTheMarkAway) {
    toggleCar("Vento R5");
    // keyClick delivers the key before it returns, so the save is over when the next line looks at
    // the disk.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ventoInstalled());
    EXPECT_EQ(window->windowTitle(), kTitle);
}

// Says whether a car is ticked first, what the dialog is told, and what must hold after. The last
// two fields are separate because Discard closes without saving, while Cancel does neither.
struct CloseCase {
    const char* name;
    bool changed;
    std::vector<UnsavedAnswer> answers;
    bool closed;
    bool saved;
};

void PrintTo(const CloseCase& close, std::ostream* os) {
    *os << close.name;
}

class CloseQuestionTest : public UnsavedChangesTest,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AsksOnlyAboutUnsavedChangesAndDoesWhatIsAnswered) {
    const CloseCase& c = GetParam();
    if (c.changed) {
        toggleCar("Vento R5");
    }
    auto& dialogs = harness.recorders.dialogs;
    dialogs.unsavedAnswers = c.answers;
    // QWidget::close returns false when the window refuses the close event, which is how Cancel
    // shows here. The visibility is checked as well, so the answer and the window itself must
    // agree.
    EXPECT_EQ(window->close(), c.closed);
    EXPECT_EQ(window->isVisible(), !c.closed);
    EXPECT_EQ(ventoInstalled(), c.saved);
    // Text, caption and icon are all compared, and so is the number of boxes: exactly one after a
    // change, none without one.
    const std::vector<fixtures::ShownBox> asked = {
        {"Your changes to the game folder are not saved. Save them before closing?", "ZELK Manager",
         MessageIcon::Warning}};
    EXPECT_EQ(dialogs.boxes, c.changed ? asked : std::vector<fixtures::ShownBox>{});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(CloseCase{"NothingChanged", false, {}, true, false},
                      CloseCase{"Save", true, {UnsavedAnswer::Save}, true, true},
                      CloseCase{"Discard", true, {UnsavedAnswer::Discard}, true, false},
                      CloseCase{"Cancel", true, {UnsavedAnswer::Cancel}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// F5 reads the folder again: a car added meanwhile shows up; the changes not saved go when the
// player discards them, and nothing is read when the player cancels.
TEST_F(UnsavedChangesTest, ReadingAgainAsksAboutUnsavedChangesFirst) {
    toggleCar("Vento R5");
    // Written after the window read the folder, so the list still has two cars until a reading
    // again goes through.
    fixtures::writeCar(harness.game.path(), "Zeta", {"Zeta", "Zeta GT", 4});
    auto& dialogs = harness.recorders.dialogs;
    window->CLBox3->setCurrentRow(0);
    window->CLBox3ClickCheck();
    // One track is listed here, which gives the count of zero at the end of the test its meaning:
    // the panel was filled and then emptied.
    ASSERT_EQ(window->LBox1->count(), 1) << "the tracks of Hills";

    dialogs.unsavedAnswers = {UnsavedAnswer::Cancel};
    QTest::keyClick(window, Qt::Key_F5);
    EXPECT_EQ(window->CLBox1->count(), 2);
    // The two are Aurora and the newly ticked Vento. The count is 2 again after the discard, but
    // then it stands for Aurora and Zeta, so the list's texts are checked there too.
    EXPECT_EQ(window->catalogue().selectedCarCount(), 2);

    dialogs.unsavedAnswers = {UnsavedAnswer::Discard};
    QTest::keyClick(window, Qt::Key_F5);
    // Vento stands last, behind Zeta, because it is still parked: the installed cars come first.
    EXPECT_EQ(window->CLBox1->lineTexts(),
              (std::vector<std::string>{"Aurora S", "Zeta GT", "Vento R5"}));
    EXPECT_EQ(window->catalogue().selectedCarCount(), 2) << "Aurora and Zeta, as on disk";
    EXPECT_EQ(window->windowTitle(), kTitle);
    EXPECT_FALSE(ventoInstalled());
    // One question for each F5, the cancelled one and the discarded one.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    // No scenery is selected in the list read again, so its panel shows none.
    EXPECT_EQ(window->LBox1->count(), 0);
    EXPECT_EQ(window->Label16->text(), "Author:");
}

// The review says in plain words what the save will do; Back leaves everything as it is, Save
// saves.
TEST_F(UnsavedChangesTest, TheReviewShowsThePlanAndSavesOnlyWhenAsked) {
    // The parked folder is spelled in capitals, yet it blocks Aurora: the review below counts it
    // as a folder of the same name, so case makes no difference.
    fixtures::writeCar(harness.game.path(), "bak/AURORA", {"Aurora", "Aurora Old", 1});
    // The second start lets the window read the folder added to bak. Page, active window and
    // cleared boxes then have to be set up again as in SetUp.
    window = &harness.start(); // Aurora cannot be parked: its name is taken in bak
    window->PageControl1->setCurrentIndex(0);
    QApplication::setActiveWindow(window);
    toggleCar("Aurora S");
    toggleCar("Vento R5");
    toggleScenery();
    window->CLBox2->setChecked(1, true);
    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    using fixtures::shown;
    // The text is compared whole, so any change to the wording, the order or a count has to be
    // made here too. Aurora was unticked but is listed only as a car that cannot move, not as one
    // to park. Two profiles are updated although the test ticks only Ben, because Anna was ticked
    // from the start.
    const std::string review =
        "Cars to install (1):\n  Vento\nCars that cannot move (1):\n  Aurora: \"" +
        shown("QX-EditCars/bak") +
        "\" already holds a folder of that name, so it stays where it is\nSceneries to unregister "
        "(1):\n  Hills\nProfiles to update (2):\n  Anna\n  Ben\n  Their careers start again "
        "from zero for every add-on car and track: races, wins and records on add-ons are "
        "cleared.\n  \"Make backup copies\" is off: their old careers are not kept.\n\nFiles "
        "the save writes:\n  keep " +
        shown("FrontEnd/QX.ds") + " as " + shown("FrontEnd/QX.orig") + "\n  keep " +
        shown("FrontEnd/runtime.fxp") + " as " + shown("FrontEnd/runtime.orig") + "\n  replace " +
        shown("FrontEnd/runtime.fxp") + "\n  replace " + shown("FrontEnd/QX.ds") + "\n  replace " +
        shown("QX-SavesSinglePM/Anna/Career.qxc") + "\n  replace " +
        shown("QX-SavesSinglePM/Ben/Career.qxc") + "\n  replace " +
        shown("QX-SavesSinglePM/Anna/Profile.qxp") + "\n  replace " +
        shown("QX-SavesSinglePM/Ben/Profile.qxp") +
        "\n  replace rumm.ini\n\nWhat these files held before, and where the cars lay, is kept "
        "in rumm.undo, so that \"Undo last save\" can put the folder back as it is now.\n";

    // No answer is queued, so the review is left with Back: the folder stays as it is and the mark
    // stays in the title.
    QTest::mouseClick(window->BReview, Qt::LeftButton); // Back
    EXPECT_EQ(dialogs.boxes,
              (std::vector<fixtures::ShownBox>{{review, "Review changes", MessageIcon::None}}));
    EXPECT_FALSE(ventoInstalled());
    EXPECT_EQ(window->windowTitle(), QString("*") + kTitle);

    dialogs.boxes.clear();
    dialogs.answers = {true};
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier); // Save
    // Only the first box has to be the review; the test leaves open whether the save shows more
    // after it. The assertion comes first because front() on an empty vector is undefined.
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.front().text, review);
    EXPECT_TRUE(ventoInstalled());
}

// Undo last save shows what it puts back and, on Undo, puts the folder and the window back as
// they were before the save; Ctrl+Y and Ctrl+Shift+Z redo it, Ctrl+Z undoes it again.
TEST_F(UnsavedChangesTest, UndoPutsTheFolderAndTheListsBackAsBeforeTheSave) {
    auto& dialogs = harness.recorders.dialogs;
    // Nothing has been saved yet, so the box only says so.
    QTest::mouseClick(window->BUndo, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_TRUE(dialogs.boxes.front().text.starts_with("There is no save to undo yet"));

    // Taken before the tick, though ticking writes nothing. The two snapshots, this one and the
    // one after the save, are the only states the folder may be in from here on.
    const fixtures::Snapshot before = fixtures::snapshot(harness.game.path());
    toggleCar("Vento R5");
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    ASSERT_TRUE(ventoInstalled());
    const fixtures::Snapshot saved = fixtures::snapshot(harness.game.path());

    dialogs.boxes.clear();
    QTest::mouseClick(window->BUndo, Qt::LeftButton); // Back
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes.front().caption, "Undo last save");
    EXPECT_NE(dialogs.boxes.front().text.find("Cars to park again (1):\n  Vento\n"),
              std::string::npos)
        << dialogs.boxes.front().text;
    EXPECT_TRUE(ventoInstalled());

    dialogs.answers = {true};
    QTest::mouseClick(window->BUndo, Qt::LeftButton);
    // Comparing the list of differing paths with an empty one makes a failure name the files that
    // are wrong.
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), before),
              std::vector<std::string>{});
    const auto texts = window->CLBox1->lineTexts();
    // The loop below uses this row again, so it counts on Vento standing in the same row whether
    // it is parked or installed.
    const int vento =
        static_cast<int>(std::find(texts.begin(), texts.end(), "Vento R5") - texts.begin());
    EXPECT_FALSE(window->CLBox1->isChecked(vento));
    EXPECT_EQ(window->windowTitle(), QString(kTitle));

    // Redo, undo, redo: the folder goes to saved, before and saved again. The pointers serve
    // twice, as the snapshot to compare with and, by their address, as the sign whether Vento must
    // be ticked after the step.
    const std::pair<Qt::KeyboardModifiers, const fixtures::Snapshot*> steps[] = {
        {Qt::ControlModifier, &saved},                     // Ctrl+Y
        {Qt::ControlModifier, &before},                    // Ctrl+Z
        {Qt::ControlModifier | Qt::ShiftModifier, &saved}, // Ctrl+Shift+Z
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        const auto& [modifiers, expected] = steps[step];
        // Queued anew for each key, since every undo or redo shows its own review first and needs
        // a yes to go on.
        dialogs.answers = {true};
        QTest::keyClick(window, step == 0 ? Qt::Key_Y : Qt::Key_Z, modifiers);
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), *expected),
                  std::vector<std::string>{})
            << step;
        EXPECT_EQ(window->CLBox1->isChecked(vento), expected == &saved) << step;
    }
}

// History lists the saves newest first, with where the folder is; choosing a row takes the
// folder there, each step shown and taken in turn, and the list says so after.
TEST_F(UnsavedChangesTest, HistoryTakesTheFolderToTheChosenSave) {
    auto& dialogs = harness.recorders.dialogs;
    const fixtures::Snapshot before = fixtures::snapshot(harness.game.path());
    toggleCar("Vento R5");
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    const fixtures::Snapshot first = fixtures::snapshot(harness.game.path());
    toggleScenery();
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    const fixtures::Snapshot second = fixtures::snapshot(harness.game.path());
    ASSERT_NE(first, second);

    // Picks a row of the history and says yes to the given number of steps. Row 0 is the newest
    // save, row 1 the one before it and row 2 the folder before both. Going from row 0 to row 2
    // takes two steps and so shows three boxes. The returned text is the list as it was before the
    // move, because that box is recorded first.
    const auto chooseInHistory = [&](std::size_t row, int steps) {
        dialogs.boxes.clear();
        dialogs.chosenRow = row;
        dialogs.answers = std::vector<bool>(static_cast<std::size_t>(steps), true);
        window->HistoryAction->trigger();
        // The list, then each step's review.
        EXPECT_EQ(dialogs.boxes.size(), 1U + static_cast<std::size_t>(steps));
        return dialogs.boxes.empty() ? std::string() : dialogs.boxes.front().text;
    };
    const std::string listed = chooseInHistory(2, 2); // the folder before both saves
    // Newest first: the scenery's save is where the folder is.
    const std::size_t now = listed.find("\nnow | ");
    // Each search starts where the one before it ended, so the order of the rows is proved along
    // with their text: the scenery's save is on the row marked now, and the car's save stands
    // below it. 36 is the length of the text compared.
    const std::size_t sceneries = listed.find("Save: ", now);
    EXPECT_EQ(listed.compare(sceneries, 36, "Save: unregistered 1 scenery (Hills)"), 0) << listed;
    EXPECT_NE(listed.find("Save: installed 1 car (Vento)", sceneries), std::string::npos) << listed;
    EXPECT_NE(listed.find(" |  | The game folder before these saves"), std::string::npos) << listed;
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), before),
              std::vector<std::string>{});
    EXPECT_FALSE(ventoInstalled()) << "the window reads the folder again";

    // The folder stands at the oldest row, so this list must mark that row as now and the saves as
    // undone. One step forward redoes the car's save alone, and the scenery's save stays undone,
    // which is why the folder must equal the first snapshot and not the second.
    const std::string undone = chooseInHistory(1, 1); // forward to the first save
    EXPECT_NE(undone.find("undone | "), std::string::npos) << undone;
    EXPECT_NE(undone.find("now |  | The game folder before these saves"), std::string::npos)
        << undone;
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), first),
              std::vector<std::string>{});
    EXPECT_TRUE(ventoInstalled());
}

// A career played on after the save is named; Keep leaves it and undoes the rest.
TEST_F(UnsavedChangesTest, UndoAsksAboutACareerPlayedOnAndKeepsItOnKeep) {
    const fixtures::Snapshot before = fixtures::snapshot(harness.game.path());
    window->CLBox2->setChecked(1, true);
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    const std::string career = harness.game / "QX-SavesSinglePM/Ben/Career.qxc";
    const std::string played = fixtures::readFile(career) + "more races";
    // Removing the file first makes the played career a new file. If the old one has another hard
    // link, that link keeps the old content.
    std::filesystem::remove(career);
    fixtures::writeFile(career, played);

    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    dialogs.answers = {true};
    // A queue of its own: the undo's review takes the yes from answers, and the question about the
    // career, the second box, takes Keep from here.
    dialogs.changedSinceAnswers = {ChangedSinceAnswer::Keep};
    QTest::mouseClick(window->BUndo, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes.size(), 2U);
    EXPECT_TRUE(dialogs.boxes[1].text.starts_with(
        "Ben's career changed after the save; undoing puts back the career of "));
    // The folder as it was before the save, with a single entry exchanged. An undo that stopped at
    // the changed career and left other files alone would differ from this.
    fixtures::Snapshot expected = before;
    expected["QX-SavesSinglePM/Ben/Career.qxc"] = played;
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), expected),
              std::vector<std::string>{});
}

// "Remove…" (the Delete key) sets the selected car aside, and again keeps it; the scenery's is
// on its list's menu. The save moves both folders to the trash, and Undo brings them back.
TEST_F(UnsavedChangesTest, RemoveSetsAddOnsAsideForTheSaveAndUndoBringsThemBack) {
    // The trash is given the path of this folder, so the folder is declared first: locals are
    // destroyed in reverse order, and it outlives the trash.
    const fixtures::TempDir data(fixtures::Disk::Local);
    const fixtures::TrashHere trash(data.path());
    const fixtures::Snapshot before = fixtures::snapshot(harness.game.path());
    auto& dialogs = harness.recorders.dialogs;
    const auto texts = window->CLBox1->lineTexts();
    const int aurora =
        static_cast<int>(std::find(texts.begin(), texts.end(), "Aurora S") - texts.begin());
    window->CLBox1->setCurrentRow(aurora);
    window->CLBox1->setFocus();
    dialogs.answers = {true};
    QTest::keyClick(window->CLBox1, Qt::Key_Delete);
    EXPECT_EQ(window->windowTitle(), QString("*") + kTitle);
    QTest::keyClick(window->CLBox1, Qt::Key_Space);
    EXPECT_FALSE(window->CLBox1->isChecked(aurora)) << "a car set aside takes no tick";
    // No answer is queued for this Delete: keeping a car again asks nothing, only setting it aside
    // does.
    QTest::keyClick(window->CLBox1, Qt::Key_Delete);
    EXPECT_EQ(window->windowTitle(), kTitle) << "Remove again keeps it";
    dialogs.answers = {true};
    QTest::keyClick(window->CLBox1, Qt::Key_Delete);
    QTest::mouseClick(window->BRevert, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), kTitle) << "Revert keeps it too";
    // Row and focus are set again because the click on Revert came in between, and the Delete key
    // works on the selected car of the list.
    window->CLBox1->setCurrentRow(aurora);
    window->CLBox1->setFocus();
    dialogs.answers = {true};
    QTest::keyClick(window->CLBox1, Qt::Key_Delete);
    // Presets count from 1 and their buttons from 0, so button 0 applies preset 1. The members are
    // folder names, not the texts shown in the list.
    window->catalogue().preset(1).members = {"Aurora", "Vento"};
    QTest::mouseClick(window->BChoose[0], Qt::LeftButton);
    EXPECT_FALSE(window->CLBox1->isChecked(aurora)) << "a preset ticks no car set aside";
    // There are two cars, so 1 - aurora is the other row: 0 gives 1, and 1 gives 0.
    EXPECT_TRUE(window->CLBox1->isChecked(1 - aurora)) << "and ticks the others";
    window->PageControl1->setCurrentIndex(1);
    window->CLBox3->setCurrentRow(0);
    dialogs.answers = {true};
    window->RemoveScenery->trigger();
    // Three boxes from setting Aurora aside three times, and one for Hills. Space, the second
    // Delete, Revert and the preset show none.
    ASSERT_EQ(dialogs.boxes.size(), 4U);
    EXPECT_TRUE(
        dialogs.boxes.back().text.starts_with("Set \"Hills\" aside? The next save moves its "
                                              "folder to the trash and unregisters"))
        << dialogs.boxes.back().text;

    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    for (const char* folder : {"QX-EditCars/Aurora", "QX-EditTracks/Hills"}) {
        EXPECT_FALSE(
            std::filesystem::exists(fixtures::fsPath(harness.game / fixtures::listed(folder))))
            << folder;
    }
    EXPECT_EQ(window->CLBox1->lineTexts(), std::vector<std::string>{"Vento R5"});
    EXPECT_EQ(window->windowTitle(), kTitle);
    // The car and the scenery are counted together: Aurora and Hills make 2.
    EXPECT_NE(window->StatusLine->text().indexOf("2 set aside"), -1)
        << window->StatusLine->text().toStdString();

    dialogs.answers = {true};
    QTest::mouseClick(window->BUndo, Qt::LeftButton);
    // The preset ticked Vento as well, so the save also installed it. The undo has to park it
    // again besides bringing both folders back from the trash.
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(harness.game.path()), before),
              std::vector<std::string>{});
    EXPECT_EQ(window->CLBox1->count(), 2);
}

// "Restore a career…" lists the careers kept for the selected profile and puts the one chosen
// back; the choices not saved yet stay.
TEST_F(UnsavedChangesTest, RestoreACareerPutsTheChosenOneBackAndKeepsTheChoicesNotSaved) {
    const std::string career = harness.game / "QX-SavesSinglePM/Anna/Career.qxc";
    const std::string original = fixtures::readFile(career);
    toggleCar("Aurora S");
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    // The careers are compared inside ASSERT_TRUE so that a failure shows the message and not the
    // content of both files, which ASSERT_NE would print.
    ASSERT_TRUE(fixtures::readFile(career) != original) << "the save parked a car";
    // A choice left unsaved on purpose: restoring a career must neither save it nor drop it, so
    // the title has to keep its mark to the end.
    toggleCar("Vento R5");
    ASSERT_EQ(window->windowTitle(), QString("*") + kTitle);

    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    window->CLBox2->setCurrentRow(0);
    window->RestoreCareer->trigger(); // Close
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes.front().caption, "Restore a career");
    EXPECT_NE(dialogs.boxes.front().text.find("rumm.undo, before the save of"), std::string::npos)
        << dialogs.boxes.front().text;
    EXPECT_TRUE(fixtures::readFile(career) != original);

    dialogs.chosenRow = 0;
    window->RestoreCareer->trigger();
    EXPECT_TRUE(fixtures::readFile(career) == original);
    EXPECT_EQ(window->windowTitle(), QString("*") + kTitle);
    // The list that was closed, the list again with row 0 chosen, and the message that names the
    // career put back.
    ASSERT_EQ(dialogs.boxes.size(), 3U);
    EXPECT_TRUE(dialogs.boxes.back().text.starts_with("Anna's career of "))
        << dialogs.boxes.back().text;
}

// The career a save replaced is kept twice, by the undo record and by "Make backup copies": it is
// one row, naming both, and restoring it restores that career.
TEST_F(UnsavedChangesTest, RestoreACareerListsACareerKeptTwiceOnce) {
    const std::string career = harness.game / "QX-SavesSinglePM/Anna/Career.qxc";
    const std::string original = fixtures::readFile(career);
    // Switched on before the save, so that this save keeps the old career both as a backup copy
    // and in its undo record.
    QTest::mouseClick(window->CBBup, Qt::LeftButton);
    toggleCar("Aurora S");
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    ASSERT_TRUE(fixtures::readFile(career) != original) << "the save parked a car";

    auto& dialogs = harness.recorders.dialogs;
    dialogs.boxes.clear();
    window->CLBox2->setCurrentRow(0);
    dialogs.chosenRow = 0;
    window->RestoreCareer->trigger();
    ASSERT_FALSE(dialogs.boxes.empty());
    const std::string& listed = dialogs.boxes.front().text;
    // Every row ends with a line break, so a single break means a single row, and the two searches
    // that follow must both find their source in it.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1) << listed;
    EXPECT_NE(listed.find("rumm.undo, before the save of"), std::string::npos) << listed;
    EXPECT_NE(listed.find(" and Career"), std::string::npos) << listed;
    EXPECT_TRUE(fixtures::readFile(career) == original);
}

// "Backups to keep…" (on the profile list and on "Make backup copies") is a choice like the
// others: Cancel changes nothing, a number marks the window unsaved and the save keeps it, as it
// keeps the number of saves the undo history holds.
TEST_F(UnsavedChangesTest, BackupsToKeepIsAChoiceTheSaveKeeps) {
    auto& dialogs = harness.recorders.dialogs;
    // The check box carries the very same action as the window's member, so triggering the member
    // below stands for the menu entry too.
    ASSERT_EQ(window->CBBup->actions(), QList<QAction*>{window->KeepBackups});
    window->KeepBackups->trigger(); // Cancel
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].caption, "Backups to keep");
    EXPECT_EQ(window->windowTitle(), kTitle);

    // The first number is for the backups and the second for the undo history: 3 and 5 come back
    // below as BackupsToKeep=3 and UndoSaves=5.
    dialogs.chosenCounts = {3, 5};
    window->KeepBackups->trigger();
    EXPECT_EQ(window->windowTitle(), QString("*") + kTitle);
    EXPECT_TRUE(window->CBBup->toolTip().contains("Saves keep the newest 3 of each file"))
        << window->CBBup->toolTip().toStdString();
    QTest::mouseClick(window->SBSave, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), kTitle);
    // Searching for the section and both lines as one text proves that they stand together, in
    // this order and with Windows line ends.
    EXPECT_NE(fixtures::readFile(harness.game / "rumm.ini")
                  .find("[Manager]\r\nBackupsToKeep=3\r\nUndoSaves=5\r\n"),
              std::string::npos);
}

} // namespace
} // namespace zelk
