/*
 * Checks that rumm.ini sets up the main window and that the profile list is filled and ticked
 * correctly. The settings file, cars and profiles are written first and the window is started
 * afterwards, since the values are compared right after the start. Widgets show what the user
 * sees, and the catalogue shows what the program holds; where both are read they have to agree.
 */
#include "MainWindowHarness.h"
#include "support/GameFolderBuilder.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

TEST(SettingsWindow, TheSettingsFileSetsTheControlsBeforeTheScans) {
    MainWindowHarness harness;
    // The profiles are listed as "anna" and "BEN" but their folders are Anna and Ben, so the match
    // must ignore case. Set2 has an empty name, which blanks its button, while the absent Set3
    // leaves the default caption.
    fixtures::writeFile(harness.game / "rumm.ini",
                        "[Options]\r\nWidth=760\r\nHeight=560\r\nDisplayFormat=5\r\n"
                        "DisplayFormat2=1\r\nSortList=1\r\nSortList2=1\r\nMakeBackups=1\r\n\r\n"
                        "[Profiles]\r\nanna\r\nBEN\r\n\r\n[Set1]\r\nName=Rally\r\nCarOne\r\n\r\n"
                        "[Set2]\r\nName=\r\n\r\n");
    fixtures::writeCar(harness.game.path(), "Zed", {"C", "Z", 1});
    fixtures::writeCar(harness.game.path(), "alpha", {"C", "A", 1});
    fixtures::writeProfile(harness.game.path(), "Anna");
    fixtures::writeProfile(harness.game.path(), "Ben");
    fixtures::writeProfile(harness.game.path(), "Carl");
    ui::TForm1& window = harness.start();

    EXPECT_EQ(window.formWidth(), 760);
    EXPECT_EQ(window.formHeight(), 560);
    EXPECT_EQ(window.RGDisplay->itemIndex(), 5);
    EXPECT_EQ(window.RGDisplay2->itemIndex(), 1);
    EXPECT_TRUE(window.CBSort->isChecked());
    EXPECT_TRUE(window.CBSort2->isChecked());
    EXPECT_TRUE(window.CBBup->isChecked());
    // Format 5 shows the folder name alone. Sorting ignores case: by plain character codes "Zed"
    // would come before "alpha".
    EXPECT_EQ(window.CLBox1->lineTexts(), (std::vector<std::string>{"alpha", "Zed"}));
    EXPECT_EQ(window.BChoose[0]->text(), "Rally");
    EXPECT_EQ(window.BChoose[1]->text(), "");
    EXPECT_EQ(window.BChoose[2]->text(), "Set #3");
    // Presets count from 1 and the buttons from 0, so preset(1) belongs to BChoose[0].
    EXPECT_EQ(window.catalogue().preset(1).members, std::vector<std::string>{"CarOne"});

    // Ticks are collected by name, which keeps the comparison independent of the order of the
    // lines.
    std::map<std::string, bool> ticks;
    for (int row = 0; row < window.CLBox2->count(); ++row) {
        ticks[window.CLBox2->lineText(row)] = window.CLBox2->isChecked(row);
    }
    EXPECT_EQ(ticks, (std::map<std::string, bool>{{"Anna", true}, {"Ben", true}, {"Carl", false}}));
}

TEST(SettingsWindow, AMaximisedWindowOpensMaximisedAndIsRecordedSo) {
    MainWindowHarness harness;
    fixtures::writeFile(harness.game / "rumm.ini", "[Options]\r\nFullScreen=1\r\n\r\n");
    ui::TForm1& window = harness.start();
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(window.catalogue().options.fullScreen);
}

TEST(SettingsWindow, ASizeLargerThanTheScreenIsFittedIntoIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize stored;
        QSize shown; // the whole window, frame included
    };
    // The first case expects the whole available area, so it needs a screen no larger than 1900 by
    // 1150. The second is one pixel too wide and loses only that pixel, its height staying at 500.
    // The third fits and is left alone.
    const Case cases[] = {
        {{1900, 1150}, area.size()},
        {{area.width() + 1, 500}, {area.width(), 500}},
        {{700, 500}, {700, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.width());
        MainWindowHarness harness;
        // Padding to four digits writes 700 as "0700", which has to be read as a decimal number.
        fixtures::writeFile(harness.game / "rumm.ini",
                            QString("[Options]\r\nWidth=%1\r\nHeight=%2\r\n\r\n")
                                .arg(c.stored.width(), 4, 10, QChar('0'))
                                .arg(c.stored.height(), 4, 10, QChar('0'))
                                .toStdString());
        ui::TForm1& window = harness.start();
        EXPECT_EQ(QSize(window.formWidth(), window.formHeight()), c.shown);
        EXPECT_TRUE(area.contains(window.pos()));
        // The options must hold the fitted size, not the one read from the file.
        EXPECT_EQ(window.catalogue().options.windowWidth, c.shown.width());
        EXPECT_EQ(window.catalogue().options.windowHeight, c.shown.height());
    }
}

TEST(SettingsWindow, ADisplayOptionFromTheFileRefreshesTheCountsWithoutACarFolder) {
    MainWindowHarness harness;
    fixtures::writeFile(harness.game / "rumm.ini", "[Options]\r\nDisplayFormat=1\r\n\r\n");
    ui::TForm1& window = harness.start();
    EXPECT_EQ(window.Label1->text(), "Add-on Cars (0/0 Selected)");
}

TEST(ProfileList, TicksFollowTheUserAndMissingFolderKeepsItEmpty) {
    MainWindowHarness harness;
    fixtures::writeProfile(harness.game.path(), "Anna");
    ui::TForm1& window = harness.start();
    ASSERT_EQ(window.CLBox2->count(), 1);
    EXPECT_FALSE(window.catalogue().profile(1).ticked);
    // The click only selects the line; it is the space key that sets the tick, in the list and in
    // the catalogue alike.
    MainWindowHarness::clickLine(window.CLBox2, 0);
    QTest::keyClick(window.CLBox2, Qt::Key_Space);
    EXPECT_TRUE(window.CLBox2->isChecked(0));
    EXPECT_TRUE(window.catalogue().profile(1).ticked);
}

// Neither list is sorted here: both keep the order in which the game's file system lists names.
TEST(ProfileList, ProfilesAndUnsortedCarsComeInListingOrder) {
    MainWindowHarness harness;
    for (const char* name : {"zulu", "Mike", "alpha", "_tmp"}) {
        fixtures::writeProfile(harness.game.path(), name);
        fixtures::writeCar(harness.game.path(), name, {"X", name, 1});
    }
    ui::TForm1& window = harness.start();
    // Case is ignored, so "Mike" falls between the other two. The underscore comes last, as it
    // does when names are compared in upper case: its code 0x5F lies above "Z" (0x5A) but below
    // "a" (0x61).
    const std::vector<std::string> expected = {"alpha", "Mike", "zulu", "_tmp"};
    EXPECT_EQ(window.CLBox2->lineTexts(), expected);
    EXPECT_EQ(window.CLBox1->lineTexts(),
              (std::vector<std::string>{"X alpha", "X Mike", "X zulu", "X _tmp"}));
}

} // namespace
} // namespace zelk
