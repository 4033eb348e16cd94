/*
 * Saves a catalogue into a front-end folder on disk and checks the database, the script, their
 * backups and the dialogs shown. The fixture writes a small game folder, remembers its two
 * original files and ticks two of three sceneries; save() then runs the whole operation on it. The
 * tests rely on a fixed order: refusals come before any write, backups before replacements, and
 * the script is replaced before the database. Each save starts from the backups, so it can be
 * repeated after a failure or after the files were changed.
 */
#include "frontend/SaveQXdsFrontEnd.h"

#include "platform/IoError.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

class SaveQXdsFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::writeFrontEnd(game.path(), {{"old", "Old", {{"o1"}}}});
        // Read back after writing, so later comparisons are made with the exact bytes on disk.
        gameDatabase = fixtures::readFile(game / "FrontEnd/QX.ds");
        gameScript = fixtures::readFile(game / "FrontEnd/runtime.fxp");
        catalogue.gameRoot = game.path();
        for (const char* folder : {"Alps", "Coast", "Dunes"}) {
            SceneryEntry& scenery = catalogue.sceneries.emplace_back();
            scenery.folderName = folder;
            scenery.engineName = std::string("e_") + folder;
            scenery.bgPicturePath = std::string("addons\\") + folder + "\\bg.bmp";
            scenery.tracks.resize(2);
            scenery.track(2).picturePath = "t\\2.bmp";
        }
        // The second scenery stays unticked, so a gap in the numbering shows that names follow the
        // catalogue index and not the count of ticked entries.
        catalogue.scenery(1).ticked = catalogue.scenery(3).ticked = true;
    }

    // The file paths are looked up anew on each call, so a test may rename files or change
    // gameRoot between two saves.
    void save() {
        SaveQXdsFrontEnd(catalogue, files, dialogs, frontEndFiles(files, catalogue.gameRoot));
    }

    std::vector<std::string> frontEndNames() { return fixtures::sortedNames(game / "FrontEnd"); }
    std::string database() { return fixtures::readFile(game / "FrontEnd/QX.ds"); }
    std::string script() { return fixtures::readFile(game / "FrontEnd/runtime.fxp"); }

    const std::vector<std::string> kAllFiles =
        fixtures::listedNames({"QX.ds", "QX.orig", "runtime.fxp", "runtime.orig"});
    fixtures::TempDir game;
    FileSystem files;
    // Must stay above dialogs: members are initialized in the order of declaration, and dialogs is
    // built from the journal.
    fixtures::Journal journal;
    fixtures::RecordingDialogs dialogs{journal};
    Catalogue catalogue;
    std::string gameDatabase, gameScript;
};

TEST_F(SaveQXdsFrontEndTest, BackupsAreMadeOnceAndEverySaveRebuildsFromThem) {
    save();
    EXPECT_EQ(frontEndNames(), kAllFiles);
    EXPECT_EQ(fixtures::readFile(game / "FrontEnd/QX.orig"), gameDatabase);
    EXPECT_EQ(fixtures::readFile(game / "FrontEnd/runtime.orig"), gameScript);
    const std::string firstDatabase = database(), firstScript = script();
    EXPECT_NE(firstDatabase, gameDatabase);
    // The third scenery has index 2, hence _002.
    EXPECT_NE(firstScript.find("  Folder _002\r\n"), std::string::npos);

    // Neither text is a usable front-end file. The second save can match the first one only if it
    // reads the backups and not these files.
    fixtures::writeFile(game / "FrontEnd/QX.ds", "changed by another program");
    fixtures::writeFile(game / "FrontEnd/runtime.fxp", "damaged by another program");
    save();
    EXPECT_EQ(database(), firstDatabase);
    EXPECT_EQ(script(), firstScript);
    // The backup must still hold the game's content, not the text written by the other program.
    EXPECT_EQ(fixtures::readFile(game / "FrontEnd/QX.orig"), gameDatabase);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SaveQXdsFrontEndTest, FilesTakeTheirGivenSpellingAndBackupsAreFoundInAnyCase) {
    // The game's files get another letter case and one backup exists beforehand. The save must
    // write its own spelling of the two files, yet accept qx.orig as it is instead of adding a
    // second QX.orig.
    std::filesystem::rename(game / "FrontEnd/QX.ds", game / "FrontEnd/qx.DS");
    std::filesystem::rename(game / "FrontEnd/runtime.fxp", game / "FrontEnd/RUNTIME.FXP");
    fixtures::writeFile(game / "FrontEnd/qx.orig", gameDatabase);
    save();
    EXPECT_EQ(frontEndNames(),
              fixtures::listedNames({"QX.ds", "qx.orig", "runtime.fxp", "runtime.orig"}));
}

TEST_F(SaveQXdsFrontEndTest, AScriptWithoutAPlaceForAddOnsReplacesNothingAndSaysSo) {
    // The start marker and its four lines are there, but no resume marker follows, so there is no
    // place for a section.
    fixtures::writeFile(game / "FrontEnd/runtime.fxp", "  Bitmap _p3\r\n1\r\n2\r\n3\r\n4\r\n");
    save();
    EXPECT_EQ(database(), gameDatabase);
    // The backups were already made when the script turned out to be unusable, which is why all
    // four names are present although nothing was replaced.
    EXPECT_EQ(frontEndNames(), kAllFiles);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The message names the backup, because that is the file the script is read from.
    EXPECT_EQ(dialogs.boxes[0],
              (fixtures::ShownBox{"The front-end script " + game / "FrontEnd/runtime.orig" +
                                      " has no place for add-on sceneries. No scenery was "
                                      "registered.",
                                  "ZELK Manager", MessageIcon::Warning}));
}

// A fault to put into the fixture's catalogue and the words that must appear in the refusal. The
// lambdas below capture nothing, so they convert to the plain function pointer, with auto deduced
// as Catalogue.
struct RefusalCase {
    const char* name;
    void (*spoil)(Catalogue&);
    const char* expected; // part of the message
};

// GoogleTest finds this overload through the namespace of RefusalCase and prints the case name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& refusal, std::ostream* os) {
    *os << refusal.name;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second Test base class.
class FrontEndRefusalTest : public SaveQXdsFrontEndTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FrontEndRefusalTest, IsReportedBeforeAnythingIsWritten) {
    GetParam().spoil(catalogue);
    try {
        save();
        FAIL() << "not refused";
    } catch (const Refusal& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expected), std::string::npos)
            << error.what();
    }
    // Not even the backups may exist after a refusal.
    EXPECT_EQ(frontEndNames(), fixtures::listedNames({"QX.ds", "runtime.fxp"}));
    EXPECT_EQ(database(), gameDatabase);
    EXPECT_EQ(script(), gameScript);
}

// Quotes, line breaks and zero bytes are refused since the paths go between quotes on one script
// line. The zero byte needs the explicit length 3, or the string would end after the a. For the
// tracks, 120 rows, the 2 of Alps and 65414 of Dunes make 65536, one more than fits; Coast is not
// ticked and does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEndRefusalTest,
    ::testing::Values(
        RefusalCase{"QuoteInBackground",
                    [](auto& c) { c.scenery(3).bgPicturePath = "a\" );\r\nEvil"; },
                    "\"Dunes\" cannot be registered: its background picture path"},
        RefusalCase{"LineBreakInOverlay", [](auto& c) { c.scenery(3).olPicturePath = "a\nb"; },
                    "\"Dunes\" cannot be registered: its overlay picture path"},
        RefusalCase{"CarriageReturnInFlag", [](auto& c) { c.scenery(3).flPicturePath = "a\rb"; },
                    "its flag picture path"},
        RefusalCase{"ZeroByteInLoading",
                    [](auto& c) { c.scenery(3).ldPicturePath = std::string("a\0b", 3); },
                    "its loading picture path"},
        RefusalCase{"QuoteInATrack", [](auto& c) { c.scenery(3).track(2).picturePath = "\""; },
                    "its picture path of track 2"},
        RefusalCase{"TooManyTracks", [](auto& c) { c.scenery(3).tracks.resize(65536 - 120 - 2); },
                    "65536 track rows; the front-end database holds at most 65535"},
        RefusalCase{"TooManySceneries",
                    [](auto& c) {
                        // The game's 9 rows, the ticked ones of the fixture, then empty ones.
                        const int ticked = c.tickedSceneryCount();
                        // With two ticked sceneries the loop adds 65525 entries, and 9 + 2 + 65525
                        // = 65536. The ticked count is taken before the loop, since every added
                        // entry is ticked too and would move the limit.
                        for (int i = 0; i < 65536 - 9 - ticked; ++i) {
                            c.sceneries.push_back({.folderName = "S" + std::to_string(i),
                                                   .engineName = "s" + std::to_string(i),
                                                   .ticked = true});
                        }
                    },
                    "need 65536 scenery rows"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveQXdsFrontEndTest, MissingFolderAndMissingGameFilesAreFailures) {
    catalogue.gameRoot = game / "elsewhere";
    EXPECT_THROW(save(), IoError);
    catalogue.gameRoot = game.path();
    // The database is backed up before the missing script is noticed, so QX.orig stays behind
    // while the database itself is unchanged.
    files.remove(game / "FrontEnd/runtime.fxp");
    EXPECT_THROW(save(), IoError);
    EXPECT_EQ(frontEndNames(), fixtures::listedNames({"QX.ds", "QX.orig"}));
    EXPECT_EQ(database(), gameDatabase);
}

// Every file operation of the save failing in turn: the game's files hold their old or their
// new content, the script is replaced first, no temporary stays, and saving again completes.
TEST_F(SaveQXdsFrontEndTest, AFailureAtAnyOperationLeavesWholeFilesAndASecondSaveCompletes) {
    // An undisturbed save in a second folder supplies the new contents to compare with. This works
    // as long as the saved bytes do not depend on the root folder, the one thing in which the two
    // catalogues differ.
    fixtures::TempDir reference;
    fixtures::writeFrontEnd(reference.path(), {{"old", "Old", {{"o1"}}}});
    Catalogue undisturbed = catalogue;
    undisturbed.gameRoot = reference.path();
    SaveQXdsFrontEnd(undisturbed, files, dialogs, frontEndFiles(files, undisturbed.gameRoot));
    const std::string newDatabase = fixtures::readFile(reference / "FrontEnd/QX.ds");
    const std::string newScript = fixtures::readFile(reference / "FrontEnd/runtime.fxp");

    // Puts the folder back to its state before any save. The backups have to go as well, because a
    // save that finds them skips the steps that make them, and those failures would not be tested.
    // An early failure may have left no backup, hence the check.
    const auto prepare = [&] {
        fixtures::writeFrontEnd(game.path(), {{"old", "Old", {{"o1"}}}});
        for (const char* backup : {"/FrontEnd/QX.orig", "/FrontEnd/runtime.orig"}) {
            if (files.exists(game.path() + backup)) {
                files.remove(game.path() + backup);
            }
        }
    };
    const int operations = fixtures::sweepFailures(
        files, prepare, [&] { save(); },
        [&](int n) {
            // A temporary file left behind would show up as a name outside the four known ones.
            for (const std::string& name : frontEndNames()) {
                EXPECT_NE(std::find(kAllFiles.begin(), kAllFiles.end(), name), kAllFiles.end())
                    << n << " left " << name;
            }
            EXPECT_TRUE(script() == gameScript || script() == newScript) << n;
            // Allowed are old with old, new script with old database, and new with new. A new
            // database beside an old script would break the order of replacement.
            EXPECT_TRUE(database() == gameDatabase ||
                        (database() == newDatabase && script() == newScript))
                << n << ": the database is replaced after the script";
            // A backup may be missing after a failure, but one that exists must be complete, since
            // later saves build on it.
            for (const char* backup : {"QX.orig", "runtime.orig"}) {
                const std::string path = game / "FrontEnd" + "/" + backup;
                if (files.exists(path)) {
                    EXPECT_EQ(fixtures::readFile(path),
                              std::string(backup) == "QX.orig" ? gameDatabase : gameScript);
                }
            }
            // Runs on whatever the failure left behind, without prepare, and must reach the same
            // result as the undisturbed save.
            save();
            EXPECT_EQ(database(), newDatabase) << n;
            EXPECT_EQ(script(), newScript) << n;
            EXPECT_EQ(frontEndNames(), kAllFiles) << n;
        });
    // Guards against a sweep that ends early and would pass without having tested much.
    EXPECT_GT(operations, 20) << "every step of the save was reached";
}

} // namespace
} // namespace zelk
