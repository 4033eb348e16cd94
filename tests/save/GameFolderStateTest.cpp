/*
 * Checks how the state of a game folder is read, compared and put into words. The fixture builds a
 * small game in a temporary folder; each parameterised case reads the state, changes the folder
 * with plain file calls as another program would, reads again and compares the described
 * differences with an exact list. Two further tests stand apart from the cases: a file that cannot
 * be read must surface as an error, and the question put to the player must cut a long list of
 * changes short.
 */
#include "save/GameFolderState.h"

#include "platform/IoError.h"
#include "support/GameFolderBuilder.h"
#include "support/ShownPaths.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace zelk {
namespace {

namespace fs = std::filesystem;
using fixtures::listed;

// One change to the folder and the sentences it must yield. The list is compared whole, so
// wording, order and number all count, and an empty list means the change must go unnoticed.
struct OutsideChange {
    const char* name;
    std::function<void(const std::string& root)> make;
    std::vector<std::string> described;
};

// Installed Aurora, parked Vento, one scenery, Anna's profile, a settings file and a front end.
class GameFolderStateTest : public ::testing::TestWithParam<OutsideChange> {
protected:
    // Runs anew for each case, so a case may move or delete what it likes. The cases below rely on
    // the names written here, such as Anna and rumm.ini.
    void SetUp() override {
        const std::string root = game.path();
        fixtures::writeSmallGame(root);
        fixtures::writeProfile(root, "Anna", 2, 1);
        fixtures::writeFile(game / "rumm.ini", "[Profiles]\r\nAnna\r\n");
    }
    GameFolderState read() { return readGameFolderState(files, game.path()); }

    fixtures::TempDir game;
    FileSystem files;
};

TEST_P(GameFolderStateTest, NamesEachChangeMadeBehindTheWindowsBack) {
    const GameFolderState before = read();
    GetParam().make(game.path());
    EXPECT_EQ(describeChanges(before, read()), GetParam().described);
}

const std::string kCars = "QX-EditCars/";
// Swaps the first byte and keeps the length, so a changed file cannot be told by its size. The
// file must hold at least one byte, since front() of an empty string is undefined.
void rewrite(const std::string& path, char first) {
    std::string bytes = fixtures::readFile(path);
    bytes.front() = first;
    fs::remove(path); // a new file, as other programs write them
    fixtures::writeFile(path, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GameFolderStateTest,
    ::testing::Values(
        OutsideChange{"None", [](const std::string&) {}, {}},
        OutsideChange{"SameBytesWrittenAgain",
                      [](const std::string& root) {
                          // The ini file already begins with '[', and the next call puts back the
                          // byte it has just read, so only the files are new while their bytes
                          // stay the same.
                          rewrite(root + "/rumm.ini", '[');
                          rewrite(root + "/FrontEnd/QX.ds",
                                  fixtures::readFile(root + "/FrontEnd/QX.ds").front());
                      },
                      {}},
        OutsideChange{"CarAdded",
                      [](const std::string& root) {
                          fixtures::writeCar(root, "Zeta", {"Zeta", "Zeta GT", 2});
                      },
                      {"Car folder \"" + listed("Zeta") + "\" was added."}},
        OutsideChange{"CarsMoved",
                      [](const std::string& root) {
                          fs::rename(root + "/" + kCars + "Aurora",
                                     root + "/" + kCars + "bak/Aurora");
                          fs::rename(root + "/" + kCars + "bak/Vento",
                                     root + "/" + kCars + "Vento");
                      },
                      {"Car folder \"" + listed("Aurora") + "\" was parked.",
                       "Car folder \"" + listed("Vento") + "\" was installed."}},
        OutsideChange{
            "CarRemoved",
            [](const std::string& root) { fs::remove_all(root + "/" + kCars + "bak/Vento"); },
            {"Car folder \"" + listed("Vento") + "\" was removed."}},
        OutsideChange{"SceneryAndProfileFolders",
                      [](const std::string& root) {
                          fs::remove_all(root + "/QX-EditTracks/Hills");
                          // A new profile is reported as a folder and again for each of its two
                          // files, while the scenery removed above yields one sentence for its
                          // folder.
                          fixtures::writeProfile(root, "Ben");
                      },
                      {"Scenery folder \"" + listed("Hills") + "\" was removed.",
                       "Profile folder \"" + listed("Ben") + "\" was added.",
                       "\"" + fixtures::shown("QX-SavesSinglePM/" + listed("Ben") + "/Career.qxc") +
                           "\" was created.",
                       "\"" +
                           fixtures::shown("QX-SavesSinglePM/" + listed("Ben") + "/Profile.qxp") +
                           "\" was created."}},
        OutsideChange{
            "FilesChanged",
            [](const std::string& root) {
                // The expected sentences do not follow the order of these calls: rumm.ini is
                // rewritten first and reported last.
                rewrite(root + "/rumm.ini", ';');
                rewrite(root + "/FrontEnd/QX.ds", '\x7f');
                rewrite(root + "/QX-SavesSinglePM/Anna/Career.qxc", '\x7f');
                fs::remove(root + "/QX-SavesSinglePM/Anna/Profile.qxp");
            },
            {"\"" + fixtures::shown("FrontEnd/QX.ds") + "\" changed.",
             "\"" + fixtures::shown("QX-SavesSinglePM/" + listed("Anna") + "/Career.qxc") +
                 "\" changed.",
             "\"" + fixtures::shown("QX-SavesSinglePM/" + listed("Anna") + "/Profile.qxp") +
                 "\" was removed.",
             "\"rumm.ini\" changed."}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameFolderStateTest, AFileThatCannotBeReadFailsTheReading) {
    // This test has no parameter, so it must not call GetParam().
    files.faults().failPath(files.locate(game.path(), {"FrontEnd", "QX.ds"}));
    EXPECT_THROW(read(), IoError);
}

TEST(ReadAgainQuestionTest, NamesTheFirstTenChangesAndCountsTheRest) {
    std::vector<std::string> changes;
    for (int i = 1; i <= 12; ++i) {
        changes.push_back("Change " + std::to_string(i) + ".");
    }
    // Twelve changes give ten named lines and a count of 12 - 10 = 2.
    const std::string question = readAgainQuestion(changes);
    EXPECT_NE(question.find("  Change 10.\n  and 2 more.\n"), std::string::npos) << question;
    EXPECT_EQ(question.find("Change 11."), std::string::npos);
    // With a single change there is no line counting the rest, and the whole text is fixed here.
    EXPECT_EQ(readAgainQuestion({"Change 1."}),
              "The game folder changed since ZELK Manager read it:\n  Change 1.\n\nRead it again "
              "now? The ticks you changed stay; everything else shows the game folder as it is "
              "now. Nothing has been saved.");
}

} // namespace
} // namespace zelk
