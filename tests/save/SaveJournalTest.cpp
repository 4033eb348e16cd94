#include "save/SaveJournal.h"

#include "catalogue/GameFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// What the player chose, and the folder as a later start finds it.
Catalogue chosen() {
    Catalogue catalogue;
    catalogue.cars = {{"Alpha", CarPlace::Installed, true}, {"Beta", CarPlace::Installed, false}};
    catalogue.sceneries.resize(2);
    catalogue.sceneries[0].folderName = "Hills";
    catalogue.sceneries[1].folderName = "Lake";
    catalogue.sceneries[1].ticked = true;
    catalogue.profiles = {{"Anna", false}, {"Ben", true}};
    return catalogue;
}

struct Found {
    bool alpha, beta, newcomer; // installed
    bool hills, lake, dunes;    // registered
    bool anna, ben;             // ticked
};

class SaveJournalTest : public ::testing::Test {
protected:
    // A start that finds the folder as the save left it when it was cut short.
    Catalogue completed(const Found& found, const std::vector<std::string>& listedProfiles) {
        fixtures::writeFile(game / names::kSaveInProgressFile, formatSaveJournal(chosen()));
        Catalogue start;
        start.gameRoot = game.path();
        start.cars = {{"Alpha", CarPlace::Installed, found.alpha},
                      {"Beta", CarPlace::Installed, found.beta},
                      {"Newcomer", CarPlace::Installed, found.newcomer}};
        start.sceneries.resize(3);
        const char* folders[] = {"Hills", "Lake", "Dunes"};
        const bool ticks[] = {found.hills, found.lake, found.dunes};
        for (std::size_t i = 0; i < 3; ++i) {
            start.sceneries[i].folderName = folders[i];
            start.sceneries[i].ticked = ticks[i];
        }
        start.profiles = {{"Anna", found.anna}, {"Ben", found.ben}};
        start.alertProfileNames = listedProfiles;
        FileSystem files;
        const auto journal = readSaveJournal(files, game.path());
        EXPECT_TRUE(journal.has_value());
        CatalogueSettingsTarget target(start);
        applySaveJournal(journal.value_or(std::vector<std::string>{}), start, target);
        return start;
    }

    fixtures::TempDir game;
};

// The journal's choices win over what the folder and its settings file say now; an add-on it
// does not name (installed or copied in after it) stays as the start found it.
TEST_F(SaveJournalTest, CompletionTakesTheJournalsChoicesAndLeavesWhatItDoesNotName) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later);
        const Catalogue done =
            completed({!later, later, later, later, !later, later, later, !later}, {"Anna", "Ben"});
        EXPECT_TRUE(done.cars[0].enabled);
        EXPECT_FALSE(done.cars[1].enabled);
        EXPECT_EQ(done.cars[2].enabled, later) << "Newcomer";
        EXPECT_FALSE(done.sceneries[0].ticked);
        EXPECT_TRUE(done.sceneries[1].ticked);
        EXPECT_EQ(done.sceneries[2].ticked, later) << "Dunes";
        EXPECT_FALSE(done.profiles[0].ticked) << "unticked by the player, listed in rumm.ini";
        EXPECT_TRUE(done.profiles[1].ticked);
    }
}

// A stray file of that name, or one of another program, holds no choices: taking its lines for
// them would park every car.
TEST_F(SaveJournalTest, ARecordWithoutItsTitleHoldsNoChoices) {
    FileSystem files;
    for (const std::string& text : {std::string("Alpha\r\n\r\nHills\r\n\r\n"), std::string(),
                                    std::string("\r\n"), formatSaveJournal(chosen()).substr(1)}) {
        fixtures::writeFile(game / names::kSaveInProgressFile, text);
        EXPECT_FALSE(readSaveJournal(files, game.path()).has_value()) << text;
    }
}

} // namespace
} // namespace zelk
