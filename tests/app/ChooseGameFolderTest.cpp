/*
 * Checks how the game folder is chosen, with scripted answers in place of a folder dialog. The ask
 * function hands out the picks in order and notes where each question started, so the test can
 * follow both the refusals and the starting folders. The remembered folder goes to a temporary
 * configuration directory.
 */
#include "app/ChooseGameFolder.h"

#include "app/StartOptions.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// The player first picks a folder that is no game folder, is told so, and then picks the game.
TEST(ChooseGameFolder, AsksAgainUntilAGameFolderAndRemembersOnlyThat) {
    fixtures::TempDir config(fixtures::Disk::Local);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    fixtures::TempDir notAGame(fixtures::Disk::Local);
    fixtures::TempDir game(fixtures::Disk::Local);
    // In lower case, while the message below writes "QX-EditCars": the folder must be recognised
    // whatever the case of the name.
    fixtures::makeDirectories(game / "qx-editcars");
    fixtures::Journal journal;
    fixtures::RecordingDialogs dialogs(journal);
    std::vector<QString> picks = {QString::fromStdString(notAGame.path()),
                                  QString::fromStdString(game.path())};
    std::vector<QString> startedAt;
    const auto ask = [&](const QString& startAt) {
        startedAt.push_back(startAt);
        const QString pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    };
    FileSystem files;
    EXPECT_EQ(app::chooseGameFolder(ask, dialogs, files), game.path());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "The folder " + notAGame.path() +
                  " is not a ZELK game folder: it holds none of \"QX-EditCars\", "
                  "\"QX-EditTracks\", \"FrontEnd\", \"QX-SavesSinglePM\" and \"QX_Starter.exe\". "
                  "Choose the folder where the game is installed.");
    // The second question starts at the folder just refused.
    EXPECT_EQ(startedAt.back(), QString::fromStdString(notAGame.path()));
    EXPECT_EQ(app::rememberedGameFolder(), QString::fromStdString(game.path()));

    picks = {QString()}; // Cancel
    EXPECT_EQ(app::chooseGameFolder(ask, dialogs, files), std::nullopt);
    // A later choice starts at the remembered game folder, and cancelling it returns nothing.
    EXPECT_EQ(startedAt.back(), QString::fromStdString(game.path()));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace zelk
