/*
 * Runs the profile scan against real folders in a temporary game directory. A test writes profiles
 * there, calls scan() with the names to be ticked, then reads the shared catalogue for the folders
 * found and their ticks. Message boxes and the closing of the progress window are read back from
 * the recorders, whose journal keeps the order between the two.
 */
#include "scan/ProfileScan.h"

#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

class ProfileScanTest : public ::testing::Test {
protected:
    bool scan(std::vector<std::string> alert) {
        catalogue.gameRoot = game.path();
        catalogue.alertProfileNames = std::move(alert);
        Platform platform = recorders.platform();
        return Scan4Prof(catalogue, platform);
    }
    std::vector<std::string> ticked() const {
        std::vector<std::string> names;
        for (const ProfileEntry& profile : catalogue.profiles) {
            if (profile.ticked) {
                names.push_back(profile.folder);
            }
        }
        return names;
    }

    fixtures::TempDir game;
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue;
};

TEST_F(ProfileScanTest, ListsFoldersWithACareerFileInListingOrder) {
    fixtures::writeProfile(game.path(), "Anna");
    fixtures::writeProfile(game.path(), "Ben");
    fixtures::makeDirectories(game / "QX-SavesSinglePM/Temp");
    fixtures::writeFile(game / "QX-SavesSinglePM/notes.txt", "");
    ASSERT_TRUE(scan({}));
    std::vector<std::string> expected;
    // The order of a directory listing depends on the file system, so the expected order is taken
    // from a listing of the same folder. Filtering by the two names leaves out Temp, which has no
    // career file, and notes.txt, which is not a folder.
    for (const DirEntry& entry : recorders.files.list(game / "QX-SavesSinglePM")) {
        if (entry.name == "Anna" || entry.name == "Ben") {
            expected.push_back(entry.name);
        }
    }
    std::vector<std::string> found;
    for (const ProfileEntry& profile : catalogue.profiles) {
        found.push_back(profile.folder);
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(ticked().empty());
    EXPECT_TRUE(recorders.dialogs.boxes.empty());
}

TEST_F(ProfileScanTest, NamesFromTheSettingsFileTickIgnoringLetterCase) {
    struct Case {
        std::vector<std::string> alert;
        std::vector<std::string> ticked;
    };
    // A name has to match as a whole, so Anna2 does not tick Anna. Ben given in two spellings
    // still ticks one folder once.
    const Case cases[] = {
        {{"anna", "BEN"}, {"Anna", "Ben"}},
        {{"Anna2"}, {}},
        {{"Ben", "ben"}, {"Ben"}},
        {{"ÄNNA"}, {}}, // only a-z are compared without case
    };
    fixtures::writeProfile(game.path(), "Anna");
    fixtures::writeProfile(game.path(), "Ben");
    for (const Case& c : cases) {
        // The folders on disk stay the same for all cases. Emptying the list keeps entries and
        // ticks of the previous case out of this one.
        catalogue.profiles.clear();
        ASSERT_TRUE(scan(c.alert));
        std::vector<std::string> got = ticked();
        // Ticked names come in listing order, which is not fixed, while the table is written in
        // alphabetical order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.ticked);
    }
}

TEST_F(ProfileScanTest, MissingFolderIsReportedAfterClosingTheProgressWindow) {
    EXPECT_FALSE(scan({"Anna"}));
    EXPECT_TRUE(catalogue.profiles.empty());
    EXPECT_EQ(recorders.journal.events,
              (std::vector<std::string>{"progress closed", "box: ZELK Profile Manager Error"}));
    EXPECT_EQ(recorders.dialogs.boxes[0].text,
              "Player profiles folder \"QX-SavesSinglePM\" could not be found. Possible "
              "cause:\r\n  - Tool started not in ZELK folder\r\n  - No profiles created");
}

} // namespace
} // namespace zelk
