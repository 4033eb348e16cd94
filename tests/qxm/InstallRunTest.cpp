/*
 * Runs the qxm program's install command as a separate process on a temporary sample game, and
 * judges it from outside by exit code, output and the files in the game folder. The parameterised
 * test brings the folder into the state a row asks for, takes a snapshot, starts qxm and reads its
 * JSON report; rows that install nothing must leave that snapshot unchanged. The tests after it
 * cover a folder that is no game, the plain text output and the warning about a shared engine
 * name. Exit code 0 stands for success, 1 for something refused and 2 for a usage error.
 */
#include "commands/CheckTexts.h"
#include "platform/FolderLock.h"
#include "sample-game/SampleGame.h"
#include "support/ArchiveBuilder.h"
#include "support/FakeProgram.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrackInfoBuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::ArchiveFormat;

// One run of qxm: what is put in place, what is passed and what must come of it. Rows fill the
// members by position, so one that sets gameRuns has to spell out holdLock and inGame before it.
struct InstallCase {
    const char* name;
    std::vector<std::string> archives; // made below; "" stands for none
    QStringList options;
    int exitCode;
    QString error;           // the report's error; empty for null
    bool installed;          // Kestrel is in QX-EditCars afterwards
    bool holdLock = false;   // another save or install holds the game folder
    const char* inGame = ""; // a file written in the game folder first
    bool gameRuns = false;   // the game's QX_Starter.exe runs under Wine; error: its wording
};

// The game and the downloads are built anew for each row, so an install in one row cannot show up
// in the next.
class QxmInstall : public ::testing::TestWithParam<InstallCase> {
protected:
    void SetUp() override {
        sample::writeSampleGame(game.path());
        fixtures::writeArchive(
            downloads / "kestrel.zip", ArchiveFormat::Zip,
            {{"mods/Kestrel/EditCar.car", "car"}, {"mods/Kestrel/a.bmp", "1234"}});
        // The same entries as in kestrel.zip but as a plain folder, so both forms are held to the
        // same results.
        fixtures::writeFolder(downloads / "kestrel unpacked", {{"mods/Kestrel/EditCar.car", "car"},
                                                               {"mods/Kestrel/a.bmp", "1234"}});
        // The sample game already has Falcon_GT. This folder differs from it only in case, which
        // is enough to make the name taken.
        fixtures::writeArchive(downloads / "taken.7z", ArchiveFormat::SevenZip,
                               {{"falcon_gt/EditCar.car", "car"}});
        // One good add-on beside an entry that climbs out of the folder: the good one must not be
        // installed either.
        fixtures::writeArchive(downloads / "evil.tar.gz", ArchiveFormat::TarGz,
                               {{"Kestrel/EditCar.car", "car"}, {"../evil", "x"}});
    }
    fixtures::TempDir game;
    // Kept on the local disk, while the game folder may lie on a disk mounted for the tests, so an
    // install can have to cross from one disk to another.
    fixtures::TempDir downloads{fixtures::Disk::Local};
};

TEST_P(QxmInstall, ListsInstallsAndExitsAsDocumented) {
    const InstallCase& c = GetParam();
    QStringList arguments{"install", "--game", QString::fromStdString(game.path()), "--json"};
    arguments += c.options;
    for (const std::string& archive : c.archives) {
        arguments += QString::fromStdString(downloads / archive);
    }
    // Declared out here so that the lock is still held while qxm runs; inside the if it would be
    // released before the process starts.
    std::optional<FolderLock> lock;
    if (c.holdLock) {
        lock = FolderLock::tryTake(game.path());
    }
    if (*c.inGame != '\0') {
        fixtures::writeFile(game / c.inGame, "left");
    }
    // Lives to the end of the test for the same reason: the program has to be running when qxm
    // looks for it.
    std::optional<fixtures::FakeProgram> running;
    QString error = c.error;
    if (c.gameRuns) {
        // The expected wording holds the program's path in this run's temporary folder, so it is
        // made here and the row leaves its error empty.
        running.emplace(fixtures::startedAsPlayersDo(game / "QX_Starter.exe"));
        error = QString::fromStdString(gameRunningText(
            fixtures::shownProgramPath(game / "QX_Starter.exe"), FolderCommand::Install));
    }
    // Taken after the planted file and the other preparations, or those would count as changes
    // made by qxm.
    const fixtures::Snapshot before = fixtures::snapshot(game.path());
    QProcess qxm;
    qxm.start(QXM_PATH, arguments);
    // The limit is in milliseconds, one minute. A program that cannot be started fails here too,
    // before its exit code is read.
    ASSERT_TRUE(qxm.waitForFinished(60000));
    EXPECT_EQ(qxm.exitCode(), c.exitCode) << qxm.readAllStandardError().constData();
    EXPECT_EQ(std::filesystem::exists(game / "QX-EditCars/Kestrel/a.bmp"), c.installed);
    // Usage errors end the test here: the report has no other keys to check, and the row's error
    // is not compared, only that some reason is given.
    if (c.exitCode == 2) {
        // The reason alone, as JSON was asked for.
        const QJsonObject report = QJsonDocument::fromJson(qxm.readAllStandardOutput()).object();
        EXPECT_EQ(report.keys(), QStringList{"error"});
        EXPECT_FALSE(report["error"].toString().isEmpty());
        EXPECT_EQ(fixtures::snapshot(game.path()), before);
        return;
    }
    const QJsonObject report = QJsonDocument::fromJson(qxm.readAllStandardOutput()).object();
    // A null error becomes an empty string, which is how a row states that none is expected.
    EXPECT_EQ(report["error"].isNull() ? QString() : report["error"].toString(), error);
    EXPECT_EQ(report["dryRun"].toBool(), c.options.contains("--dry-run"));
    for (const QJsonValue archive : report["archives"].toArray()) {
        for (const QJsonValue addon : archive["addons"].toArray()) {
            EXPECT_EQ(addon["kind"].toString(), "car");
            // In the row with two archives Kestrel is installed and falcon_gt is not, so the flag
            // is checked for each add-on and not for the run. In a dry run Kestrel is listed too,
            // but as not installed.
            EXPECT_EQ(addon["installed"].toBool(),
                      addon["folder"].toString() == "Kestrel" && c.installed);
            EXPECT_EQ(addon["clash"].toBool(), addon["folder"].toString() == "falcon_gt");
            // Sizes are the unpacked bytes of the add-on's files: "car" and "1234" make 3 + 4 = 7
            // for Kestrel, and "car" alone makes 3 for falcon_gt.
            EXPECT_EQ(addon["size"].toInt(), addon["folder"].toString() == "Kestrel" ? 7 : 3);
        }
    }
    // Compares the whole game folder, so a leftover temporary or a removed marker fails the row as
    // much as a half-installed car would.
    if (!c.installed) {
        EXPECT_EQ(fixtures::snapshot(game.path()), before);
    }
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores. The two rows with a held lock differ only in the planted marker file, which turns
// the message from another save into another install.
INSTANTIATE_TEST_SUITE_P(
    Runs, QxmInstall,
    ::testing::Values(
        InstallCase{"Installs", {"kestrel.zip"}, {}, 0, {}, true},
        InstallCase{"AnUnpackedFolderInstalls", {"kestrel unpacked"}, {}, 0, {}, true},
        InstallCase{"DryRunChangesNothing", {"kestrel.zip"}, {"--dry-run"}, 0, {}, false},
        InstallCase{"ATakenNameFailsThatAddOnOnly",
                    {"kestrel.zip", "taken.7z"},
                    {},
                    1,
                    QString::fromStdString("Car \"falcon_gt\" of \"taken.7z\" is not installed: "
                                           "\"QX-EditCars\" already holds \"" +
                                           fixtures::listed("Falcon_GT") + "\"."),
                    true},
        InstallCase{"AnUnsafeArchiveIsRefusedWhole",
                    {"evil.tar.gz"},
                    {},
                    1,
                    "\"evil.tar.gz\" is refused: its entry \"../evil\" would land outside the "
                    "add-on's folder (a \"..\" part).",
                    false},
        InstallCase{"AnotherSaveRuns",
                    {"kestrel.zip"},
                    {},
                    1,
                    "Another save, undo or career restore of this game folder is running. Nothing "
                    "was installed.",
                    false,
                    true},
        InstallCase{"AnotherInstallRuns",
                    {"kestrel.zip"},
                    {},
                    1,
                    "An install of add-ons into this game folder is running. Nothing was "
                    "installed.",
                    false,
                    true,
                    "rumm.installing.1/rumm.install-marker"},
        InstallCase{"TheGameRuns", {"kestrel.zip"}, {}, 1, {}, false, false, "", true},
        InstallCase{"ASaveCutShortWaitsToBeCompleted",
                    {"kestrel.zip"},
                    {},
                    1,
                    QString::fromStdString(cutShortSaveWaitsText("Nothing was installed.")),
                    false,
                    false,
                    "rumm.saving"},
        InstallCase{"NoArchiveIsAUsageError", {}, {}, 2, {}, false},
        InstallCase{
            "AnArchiveAndSaveOptionsIsAUsageError", {"kestrel.zip"}, {"--complete"}, 2, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is empty and the archive is a good one, so only the folder can be the cause of exit
// code 2. It must still be empty afterwards.
TEST(QxmInstallFolder, AFolderThatIsNoGameIsAUsageError) {
    fixtures::TempDir notAGame;
    fixtures::TempDir downloads(fixtures::Disk::Local);
    fixtures::writeArchive(downloads / "k.zip", ArchiveFormat::Zip, {{"K/EditCar.car", "car"}});
    QProcess qxm;
    qxm.start(QXM_PATH, {"install", "--game", QString::fromStdString(notAGame.path()),
                         QString::fromStdString(downloads / "k.zip")});
    ASSERT_TRUE(qxm.waitForFinished(60000));
    EXPECT_EQ(qxm.exitCode(), 2);
    EXPECT_TRUE(std::filesystem::is_empty(notAGame.path()));
}

// A car file too short to read is said of a car that installs, and not of one refused for its
// name, which would then read as both not installed and installing.
TEST(QxmInstallText, AnUnreadableCarFileIsSaidOnlyOfACarThatInstalls) {
    fixtures::TempDir game;
    fixtures::TempDir downloads(fixtures::Disk::Local);
    sample::writeSampleGame(game.path());
    // Both files hold the same three bytes, so only the folder's name decides which of the two
    // messages a car gets.
    fixtures::writeArchive(downloads / "two.zip", ArchiveFormat::Zip,
                           {{"Kestrel/EditCar.car", "car"}, {"falcon_gt/EditCar.car", "car"}});
    QProcess qxm;
    qxm.start(QXM_PATH, {"install", "--game", QString::fromStdString(game.path()),
                         QString::fromStdString(downloads / "two.zip")});
    ASSERT_TRUE(qxm.waitForFinished(60000));
    // One refused add-on is enough for exit code 1, though the other car of the same archive
    // installs.
    EXPECT_EQ(qxm.exitCode(), 1);
    const QString out = QString::fromUtf8(qxm.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Car \"Kestrel\" of \"two.zip\" installs, but its EditCar.car"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("Car \"falcon_gt\" of \"two.zip\" is not installed"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("Car \"falcon_gt\" of \"two.zip\" installs")) << out.toStdString();
}

// An update unpacked into a new folder beside the old one: both install, and the player is
// told the game can register only one, as the window tells after an install.
TEST(QxmInstallScenery, OneThatSharesAnEngineNameIsNamedInTheWarnings) {
    fixtures::TempDir game;
    fixtures::TempDir downloads(fixtures::Disk::Local);
    sample::writeSampleGame(game.path());
    // Both passes use the same game folder, so the second finds the scenery of the first still
    // installed. The version keeps the folder names apart, as an equal name would be refused as
    // taken.
    for (const bool json : {true, false}) {
        const std::string version = json ? "1.1" : "1.2";
        const std::string archive = downloads / ("coast" + version + ".zip");
        fixtures::writeArchive(
            archive, ArchiveFormat::Zip,
            {{"CoastalRun " + version + "/EditTrack.sci",
              fixtures::trackInfoFile(fixtures::ScenerySpec{"COAST", "Coast"})}});
        QProcess qxm;
        QStringList arguments{"install", "--game", QString::fromStdString(game.path()),
                              QString::fromStdString(archive)};
        if (json) {
            arguments += "--json";
        }
        qxm.start(QXM_PATH, arguments);
        ASSERT_TRUE(qxm.waitForFinished(60000));
        // A shared engine name is only a warning: the scenery installs and the run counts as a
        // success.
        EXPECT_EQ(qxm.exitCode(), 0);
        const QByteArray out = qxm.readAllStandardOutput();
        if (json) {
            const QJsonArray warnings = QJsonDocument::fromJson(out).object()["warnings"].toArray();
            // In this first pass the sample game's CoastalRun and the new CoastalRun 1.1 share the
            // name, which gives a single warning for the pair. The file says COAST and the warning
            // coast, so case does not keep two engine names apart.
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_TRUE(warnings[0].toString().contains("\"CoastalRun\" and \"CoastalRun 1.1\": "
                                                        "\"coast\""))
                << warnings[0].toString().toStdString();
        } else { // after the archive's lines, as it concerns the game folder
            EXPECT_TRUE(out.contains("installed\n[ZELK Manager] The game knows a scenery by its "
                                     "engine name"))
                << out.constData();
        }
    }
}

} // namespace
} // namespace zelk
