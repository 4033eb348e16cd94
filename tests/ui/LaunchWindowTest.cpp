/*
 * Clicks the launch buttons of a main window started on a temporary game folder and checks what
 * reaches the disk, the dialogs and the recorded program starts. A launch passes through stages:
 * the program must be startable and no program of the game running, then the ticks are saved, then
 * the program starts and the window closes. The tests stop it at one stage after another and check
 * that the later ones did not happen. The About box is tested at the end, on a harness of its own.
 */
#include "MainWindowHarness.h"
#include "support/FakeProgram.h"
#include "support/GameFolderBuilder.h"

#include <QKeyEvent>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

class LaunchWindowTest : public ::testing::Test {
protected:
    // Vento is written as a parked car and then ticked without saving, so its folder appears under
    // QX-EditCars only if a save has run. That makes it the marker by which the tests tell a
    // launch that saved from one that stopped earlier.
    void SetUp() override {
        fixtures::writeCar(harness.game.path(), "Vento", {"Vento", "Vento R5", 3}, true);
        fixtures::writeFrontEnd(harness.game.path(), {});
        for (const char* program :
             {"QX_Starter.exe", "QX_Multiplayer_Lounge.exe", "QX_Setup.exe"}) {
            // The content does not matter, as starts are only recorded; the files have to exist
            // because a missing program stops the launch.
            fixtures::writeFile(harness.game / program, "MZ");
        }
        window = &harness.start();
        window->PageControl1->setCurrentIndex(0);
        window->CLBox1->setCurrentRow(0);
        QTest::keyClick(window->CLBox1, Qt::Key_Space); // Vento to be installed
        window->show();
        harness.recorders.dialogs.boxes.clear(); // those of the start-up
    }
    // Looks at the disk and not at the catalogue, since the tick set in SetUp is there before any
    // save.
    bool ventoInstalled() const {
        return std::filesystem::exists(harness.game / "QX-EditCars/Vento");
    }

    MainWindowHarness harness;
    // Points into the harness, which owns the window.
    ui::TForm1* window = nullptr;
};

struct LaunchCase {
    const char* name;
    // A pointer to member, because the cases are built before any window exists; the test applies
    // it to its own window with ->*.
    QToolButton* ui::TForm1::*button;
    const char* program;
};

class LaunchButtonsTest : public LaunchWindowTest,
                          public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchButtonsTest, SaveThenStartFromTheGameFolderThenClose) {
    QTest::mouseClick(window->*GetParam().button, Qt::LeftButton);
    EXPECT_TRUE(ventoInstalled());
    EXPECT_TRUE(std::filesystem::exists(harness.game / "rumm.ini"));
    // Comparing the whole list also proves that there was just one start, and that the game folder
    // was passed along with the program's path.
    EXPECT_EQ(harness.recorders.shell.started,
              (std::vector<std::pair<std::string, std::string>>{
                  {harness.game / GetParam().program, harness.game.path()}}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(harness.recorders.dialogs.boxes.empty());
}

// The settings button is not among these cases, as it neither saves nor closes the window.
INSTANTIATE_TEST_SUITE_P(Buttons, LaunchButtonsTest,
                         ::testing::Values(LaunchCase{"SinglePlayer", &ui::TForm1::SB_ZELK,
                                                      "QX_Starter.exe"},
                                           LaunchCase{"MultiPlayer", &ui::TForm1::SB_ZELKMP,
                                                      "QX_Multiplayer_Lounge.exe"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LaunchWindowTest, TheSettingsProgramStartsWithoutSavingOrClosing) {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(harness.recorders.shell.started.size(), 1u);
    EXPECT_EQ(harness.recorders.shell.started[0].first, harness.game / "QX_Setup.exe");
    EXPECT_FALSE(ventoInstalled());
    EXPECT_TRUE(window->isVisible());
}

// Two reasons for refusing a start, a missing file and a problem reported by the shell, both have
// to come up before the save, so Vento stays parked.
TEST_F(LaunchWindowTest, AProgramThatCannotStartStopsTheLaunchBeforeTheSave) {
    std::filesystem::remove(harness.game / "QX_Starter.exe");
    QTest::mouseClick(window->SB_ZELK, Qt::LeftButton);
    const fixtures::ShownBox missing{"The program " + harness.game / "QX_Starter.exe" +
                                         " cannot be started: the file does not exist.",
                                     "ZELK Manager", MessageIcon::Error};
    EXPECT_EQ(harness.recorders.dialogs.boxes, std::vector<fixtures::ShownBox>{missing});

    // The lounge program does exist, so the refusal comes from the shell alone and its text ends
    // the message. The box of the first click is still in the list, hence back().
    harness.recorders.shell.problem = "no launcher";
    QTest::mouseClick(window->SB_ZELKMP, Qt::LeftButton);
    EXPECT_EQ(harness.recorders.dialogs.boxes.back().text,
              "The program " + harness.game / "QX_Multiplayer_Lounge.exe" +
                  " cannot be started: no launcher.");
    EXPECT_TRUE(harness.recorders.shell.started.empty());
    EXPECT_FALSE(ventoInstalled());
    EXPECT_TRUE(window->isVisible());
}

// The game already running from the folder: nothing is saved or started twice unless the
// player closes it and retries.
TEST_F(LaunchWindowTest, TheGameRunningHoldsEveryButtonUntilItIsClosed) {
    // Only the starter runs, yet it holds back the other two programs as well.
    fixtures::FakeProgram running({harness.game / "QX_Starter.exe"});
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             window->SB_ZELK, window->SB_ZELKMP, window->Button1}) {
        // Cleared for each button, so that the count of one below belongs to this click alone.
        harness.recorders.dialogs.boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(harness.recorders.dialogs.boxes.size(), 1u);
        EXPECT_TRUE(harness.recorders.dialogs.boxes[0].text.starts_with(
            "A program of the game is running from this game folder"));
    }
    EXPECT_TRUE(harness.recorders.shell.started.empty());
    EXPECT_FALSE(ventoInstalled());
    EXPECT_TRUE(window->isVisible());

    // Both must be set before the click, which runs the dialog to its end. The program ends while
    // the box is up, so the retry given as the answer finds nothing running and the launch goes on
    // to save and start.
    harness.recorders.dialogs.beforeAnswer = [&] { running.end(); };
    harness.recorders.dialogs.answers = {true};
    QTest::mouseClick(window->SB_ZELK, Qt::LeftButton);
    EXPECT_TRUE(ventoInstalled());
    EXPECT_EQ(harness.recorders.shell.started.size(), 1u);
}

TEST_F(LaunchWindowTest, AFailedSaveOrAFailedStartKeepsTheManagerOpen) {
    // The save fails on this file, and the launch must end there without a start.
    harness.recorders.files.faults().failPath(harness.game / "FrontEnd/QX.ds.ds");
    QTest::mouseClick(window->SB_ZELK, Qt::LeftButton);
    // Lifted before the second click, so that the save can succeed and only the start is left to
    // fail.
    harness.recorders.files.faults().clear();
    EXPECT_TRUE(harness.recorders.shell.started.empty());
    EXPECT_TRUE(window->isVisible());

    // Unlike a problem, which is reported before the save, this makes the start itself fail.
    harness.recorders.shell.startSucceeds = false;
    QTest::mouseClick(window->SB_ZELK, Qt::LeftButton);
    EXPECT_EQ(harness.recorders.dialogs.boxes.back().text,
              "The program " + harness.game / "QX_Starter.exe" +
                  " cannot be started: the system did not start it.");
    EXPECT_TRUE(window->isVisible());
}

TEST(AboutBox, ShowsItsTextsAtTheirPlacesOpensTheLinkAndClosesOnEscape) {
    MainWindowHarness harness;
    ui::TForm1& window = harness.start();
    ui::TAboutForm& about = harness.about;
    QTest::mouseClick(window.BAbout, Qt::LeftButton);
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.size(), QSize(256, 176));
    EXPECT_EQ(about.windowTitle(), "About ...");
    // Positions are relative to the box, which is 256 by 176.
    const struct {
        QLabel* label;
        QPoint place;
        QString text;
    } expected[] = {
        {about.LTitle, {64, 8}, "ZELK Manager by Jalvo"},
        {about.LVersi, {64, 28}, "Version " ZELK_VERSION},
        {about.LDescr, {8, 48}, "Install and manage ZELK add-on cars and tracks."},
        {about.Label3, {8, 138}, ui::kAboutDetails.credit},
        {about.About_Link, {8, 154}, ui::kAboutDetails.webAddress},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.label->pos(), e.place) << e.label->objectName().toStdString();
        EXPECT_EQ(e.label->text(), e.text);
#ifndef _WIN32
        // Under Wine the test's windows get a stand-in font ("Sans Serif") nearly twice as
        // wide as the program's; the box as players see it was looked at under Wine instead.
        EXPECT_LE(e.label->geometry().right(), 256) << e.label->objectName().toStdString();
#endif
    }
    // From x = 8 a width of 240 ends at 248, which leaves the same margin of 8 on the right. The
    // line below the text starts at 4 and ends at 252, with 4 left on either side.
    EXPECT_EQ(about.LDescr->width(), 240);
    EXPECT_EQ(about.Image1->geometry(), QRect(16, 8, 32, 32));
    EXPECT_EQ(about.Bevel1->geometry(), QRect(4, 128, 248, 2));

    // The box was built with the harness's shell recorder, so the address is taken down and no
    // browser opens.
    QTest::mouseClick(about.About_Link, Qt::LeftButton);
    EXPECT_EQ(harness.recorders.shell.opened,
              std::vector<std::string>{ui::kAboutDetails.webAddress});

    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    // Escape only hides the box, and the same object is shown again. The altered title proves that
    // opening it sets the texts anew.
    about.LTitle->setText("changed");
    QTest::mouseClick(window.BAbout, Qt::LeftButton);
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.LTitle->text(), "ZELK Manager by Jalvo");
}

} // namespace
} // namespace zelk
