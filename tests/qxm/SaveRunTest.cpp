/*
 * Runs qxm's save against throwaway copies of the sample game and checks the exit status, the
 * reports and the files left on disk. The QxmSave and QxmWrongChanges tests start the real program
 * through a QProcess, with the changes on its standard input or, for --complete, none at all; the
 * QxmSaveSweep tests call runSave and completeSave directly, since they inject faults through a
 * FileSystem object. A test typically writes the sample game, prepares a special condition, takes
 * a snapshot, runs the save and compares. Snapshots with inodes prove that files were not touched,
 * while plain ones compare separate folders, where identities necessarily differ. Across the
 * tests, status 0 means done, 1 a save that failed or was refused because of the folder's state,
 * and 2 a request that cannot be carried out as given.
 */
#include "qxm/SaveRun.h"

#include "../ui/MainWindowHarness.h"
#include "commands/CheckTexts.h"
#include "platform/FolderLock.h"
#include "platform/NativeFiles.h"
#include "qxm/Headless.h"
#include "sample-game/SampleGame.h"
#include "support/FakeProgram.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/ShownPaths.h"
#include "support/Snapshot.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace zelk {
namespace {

using fixtures::MainWindowHarness;

// Every file of a game folder: its path in the folder, its identity on disk and its content.
struct FileState {
    // Tells a file that was replaced by a new one from a file left alone, even if both hold the
    // same bytes.
    std::optional<native::Identity> inode;
    std::string content;
    // Compares identity as well as content, so replacing a file with an identical copy counts as a
    // change.
    bool operator==(const FileState&) const = default;
};
using SnapshotWithInodes = std::map<std::string, FileState>;

// Walks the folder recursively and keys the files by their path relative to the root, so that a
// test can look up the paths qxm reports. Directories are left out: an empty folder that appears
// or vanishes does not show here, and tests that care about one check for it separately.
SnapshotWithInodes snapshotWithInodes(const std::string& root) {
    SnapshotWithInodes files;
    const std::filesystem::path top = fixtures::fsPath(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) {
            const std::string path = fixtures::fsName(entry.path());
            files[fixtures::fsName(std::filesystem::relative(entry.path(), top))] = {
                native::identityOf(path), fixtures::readFile(path)};
        }
    }
    return files;
}

// What one finished run of the program left behind. Reports come on the standard output and
// refusals of the request on the standard error, so the two are kept apart and tests can demand
// that one of them is empty.
struct QxmRun {
    int exitCode;
    QByteArray output;
    QByteArray errors;
};

// Runs one save to its end. The "-" makes the program read the changes from its standard input,
// and extra is appended after the fixed arguments, for example --json and --dry-run. A run longer
// than 60 seconds is recorded as a failure but does not stop the caller, so callers assert the
// exit code before they rely on the output.
QxmRun qxm(const std::string& game, const QByteArray& changes, const QStringList& extra = {}) {
    QProcess process;
    process.start(QXM_PATH,
                  QStringList{"save", "--game", QString::fromStdString(game), "--changes", "-"} +
                      extra);
    process.write(changes);
    // Closes the program's input once the written changes have gone out. A program that reads its
    // input to the end would otherwise keep waiting for more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Parses a --json report. Output that is not JSON fails the test with its text shown, yet the
// function still returns, then with an empty object, so later checks on the report's fields may
// fail as well.
QJsonObject json(const QByteArray& output) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << output.constData();
    return document.object();
}

// Folders named as the disk under test lists them, as a player reads them off qxm scan.
const QByteArray kChanges = QByteArray::fromStdString(
    fixtures::listed(R"({"cars": {"Corsaire_V6": true, "Falcon_GT": false},
    "sceneries": {"CoastalRun": true, "AlpineRidge": false},
    "profiles": {"Anna": true}})"));

// Flips a line's tick the way a player does with the keyboard: it makes the line current and
// presses space. It toggles rather than sets, so the outcome depends on the tick before. The text
// must be one of the list's lines, because std::find yields one past the last row for a missing
// one.
void toggleLine(ui::CheckListBox* list, const std::string& text) {
    const auto texts = list->lineTexts();
    list->setCurrentRow(
        static_cast<int>(std::find(texts.begin(), texts.end(), text) - texts.begin()));
    QTest::keyClick(list, Qt::Key_Space);
}

// Makes the same choices twice, by folder name through the program and by displayed title through
// the window, on two separate copies of the game. For instance the car folder Corsaire_V6 is the
// line "Corsaire V6 Le Mans", and the scenery AlpineRidge is "Alpine Pass". Both copies must end
// up equal, and the report must match the window's catalogue.
TEST(QxmSave, AgreesWithTheWindowOnTheSampleGame) {
    fixtures::TempDir byQxm;
    sample::writeSampleGame(byQxm.path());
    const QxmRun run = qxm(byQxm.path(), kChanges, {"--json"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.constData();
    const QJsonObject report = json(run.output);
    // The report has to hold an explicit null here: reading a key that is absent from a const
    // QJsonObject gives an undefined value, for which isNull() is false.
    EXPECT_TRUE(report["error"].isNull());
    EXPECT_EQ(report["messages"].toArray().size(), 0);

    MainWindowHarness harness;
    sample::writeSampleGame(harness.game.path());
    ui::TForm1& window = harness.start();
    window.PageControl1->setCurrentIndex(0);
    toggleLine(window.CLBox1, "Corsaire V6 Le Mans");
    toggleLine(window.CLBox1, "Falcon GT Sport 2003");
    window.PageControl1->setCurrentIndex(1);
    toggleLine(window.CLBox3, "Coastal Run");
    toggleLine(window.CLBox3, "Alpine Pass");
    toggleLine(window.CLBox2, fixtures::listed("Anna"));
    QTest::mouseClick(window.SBSave, Qt::LeftButton);

    EXPECT_EQ(fixtures::snapshot(byQxm.path()), fixtures::snapshot(harness.game.path()));
    EXPECT_EQ(report["selectedCarCount"].toInt(), window.catalogue().selectedCarCount());
    const QJsonArray cars = report["cars"].toArray();
    ASSERT_EQ(cars.size(), window.catalogue().carCount());
    for (int i = 0; i < cars.size(); ++i) {
        // The catalogue counts its cars from 1 and the JSON array from 0, so cars[0] is compared
        // with car(1). The count is asserted first, which keeps the index within the catalogue.
        const CarEntry& car = window.catalogue().car(i + 1);
        EXPECT_EQ(cars[i]["folder"].toString().toStdString(), car.folder);
        EXPECT_EQ(cars[i]["location"].toString().toStdString(), placeText(car.location));
        EXPECT_EQ(cars[i]["enabled"].toBool(), car.enabled);
    }
}

// Checks the plan in both directions: what the dry run lists must happen in the real save, and
// what the save changes must have been listed. The map named explained collects the paths the plan
// accounts for, and the loops at the end look for changes outside it.
TEST(QxmSave, ADryRunChangesNothingAndListsWhatTheSaveThenDoes) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Turns backups on, so that the plan contains backup entries besides moves and replacements.
    fixtures::writeFile(game / "rumm.ini", "[Options]\r\nMakeBackups=1\r\n\r\n");
    const SnapshotWithInodes before = snapshotWithInodes(game.path());
    const QxmRun dry = qxm(game.path(), kChanges, {"--json", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors.constData();
    // Identities are compared too, so the dry run may not even rewrite a file with the bytes it
    // already had.
    EXPECT_EQ(snapshotWithInodes(game.path()), before);
    const QJsonObject plan = json(dry.output);

    ASSERT_EQ(qxm(game.path(), kChanges).exitCode, 0);
    const SnapshotWithInodes after = snapshotWithInodes(game.path());
    std::map<std::string, std::string> explained; // path -> why it changed
    // The plan names car folders while the snapshots hold files, so a move is followed through the
    // folder's EditCar.car: gone from the old path, new at the other. Parking Falcon_GT, for
    // example, takes it from QX-EditCars/Falcon_GT to QX-EditCars/bak/Falcon_GT. Both paths are
    // marked as explained; another file in a moved folder would count as unannounced below.
    for (const QJsonValue& move : plan["moves"].toArray()) {
        const std::string from =
            fixtures::listed(move["from"].toString().toStdString() + "/EditCar.car");
        const std::string to =
            fixtures::listed(move["to"].toString().toStdString() + "/EditCar.car");
        EXPECT_TRUE(before.contains(from) && !after.contains(from)) << from;
        EXPECT_TRUE(after.contains(to) && !before.contains(to)) << to;
        explained[from] = explained[to] = "moved";
    }
    // The two cars of kChanges, one installed and one parked. The sceneries it ticks and unticks
    // add no moves.
    EXPECT_EQ(plan["moves"].toArray().size(), 2);
    for (const QJsonValue& file : plan["files"].toArray()) {
        std::string path = fixtures::listed(file["path"].toString().toStdString());
        const QString action = file["action"].toString();
        // The dry run cannot know the time of the later save, so it writes a placeholder into a
        // dated backup's name. The real file is found by the text before "<date>", the ending .bak
        // and its absence before the save. If none fits, path keeps the placeholder and the
        // assertion below fails.
        if (action == "backup" && path.find("<date>_<time>") != std::string::npos) {
            const std::string stem = path.substr(0, path.find("<date>"));
            for (const auto& [made, state] : after) {
                if (made.starts_with(stem) && made.ends_with(".bak") && !before.contains(made)) {
                    path = made;
                }
            }
        }
        ASSERT_TRUE(after.contains(path)) << path;
        // A replaced file must have a new identity under its old path, which shows that a new file
        // took its place instead of the old one being overwritten. Other actions must create a
        // path that was not there before.
        if (action == "replace") {
            EXPECT_NE(after.at(path).inode, before.at(path).inode) << path;
        } else {
            EXPECT_FALSE(before.contains(path)) << path;
        }
        // A backup has to hold its source as it was before the save, hence the comparison with the
        // earlier snapshot and not with the source's present content.
        if (action == "backup") {
            EXPECT_EQ(after.at(path).content,
                      before.at(fixtures::listed(file["source"].toString().toStdString())).content);
        }
        explained[path] = action.toStdString();
    }
    // Files in the undo folder are announced by the folder alone, not one by one. The added slash
    // keeps the prefix from matching a neighbour whose name merely starts the same: "a/b/" does
    // not match "a/bc".
    const std::string undo = fixtures::listed(plan["undo"].toString().toStdString()) + "/";
    for (const auto& [path, state] : after) {
        if (!before.contains(path) || !(before.at(path) == state)) {
            EXPECT_TRUE(explained.contains(path) || path.starts_with(undo))
                << path << " changed unannounced";
        }
    }
    // A path may vanish only through an announced move. For a path nobody explained, the map's
    // index operator yields an empty string, which differs from "moved" and fails the check.
    for (const auto& [path, state] : before) {
        if (!after.contains(path)) {
            EXPECT_EQ(explained[path], "moved") << path;
        }
    }
}

// The limit is a choice like the others: the dry run names the backups over it, the save moves
// them to the trash and keeps the limit in the settings file.
TEST(QxmSave, ABackupLimitTakesTheOldestBackupOfTheSavesToTheTrash) {
    fixtures::TempDir game;
    fixtures::TempDir data;
    // Declared after the data folder it is given, so it is destroyed before that folder is.
    fixtures::TrashHere trash(data.path());
    sample::writeSampleGame(game.path());
    // Both saves ask for backups with a limit of one and tick Anna. They differ in the tick of
    // Falcon_GT alone, so the second save reverses the first one's move.
    const auto changes = [](bool falcon) {
        return QByteArray::fromStdString(
            R"({"options": {"makeBackups": true, "backupsToKeep": 1}, "profiles": {")" +
            fixtures::listed("Anna") + R"(": true}, "cars": {")" + fixtures::listed("Falcon_GT") +
            "\": " + (falcon ? "true" : "false") + "}}");
    };
    ASSERT_EQ(qxm(game.path(), changes(false)).exitCode, 0);
    const std::string anna = game / fixtures::listed("QX-SavesSinglePM/Anna");
    std::string firstBackup;
    // Finds the career backup the first save made. Its name contains the time, so it has to be
    // read from the disk rather than written down here.
    for (const std::string& name : fixtures::sortedNames(anna)) {
        if (fixtures::listed(name).starts_with(fixtures::listed("Career")) &&
            name.ends_with("bak")) {
            firstBackup = name;
        }
    }
    ASSERT_FALSE(firstBackup.empty());
    const QByteArray again = changes(true);

    const QxmRun dry = qxm(game.path(), again, {"--json", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors.constData();
    QStringList trashed;
    for (const QJsonValue& file : json(dry.output)["files"].toArray()) {
        if (file["action"].toString() == "trash") {
            trashed << file["path"].toString().toUpper();
        }
    }
    // With a limit of 1, the first save leaves one backup of the career and one of the profile.
    // The second save adds one to each, which makes two, so the older one of each has to go: two
    // files in all. The paths are compared in upper case, so the case in which the disk lists them
    // does not matter.
    EXPECT_EQ(trashed.size(), 2) << dry.output.constData(); // a career and a profile
    EXPECT_TRUE(
        trashed.contains(QString::fromStdString("QX-SavesSinglePM/Anna/" + firstBackup).toUpper()))
        << dry.output.constData();

    ASSERT_EQ(qxm(game.path(), again).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(fixtures::fsPath(anna + "/" + firstBackup)));
    // The line ends around the text make sure that the section header stands on a line of its own
    // and that the limit follows it directly.
    EXPECT_NE(fixtures::readFile(game / "rumm.ini").find("\r\n[Manager]\r\nBackupsToKeep=1\r\n"),
              std::string::npos);
}

// One refused input: the name becomes part of the test's name, changes goes to the program as it
// stands, and named must appear in the error text so that the player learns which entry is wrong.
struct WrongChanges {
    const char* name;
    const char* changes;
    const char* named; // part of the message
};

class QxmWrongChanges : public ::testing::TestWithParam<WrongChanges> {};

// A wrong request ends with status 2, a message on the standard error and nothing on the standard
// output. The unchanged identities show that the refusal comes before any file is replaced.
TEST_P(QxmWrongChanges, AreRefusedBeforeAnythingIsWritten) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    const SnapshotWithInodes before = snapshotWithInodes(game.path());
    const QxmRun run = qxm(game.path(), GetParam().changes);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(GetParam().named)) << run.errors.constData();
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_EQ(snapshotWithInodes(game.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QxmWrongChanges,
    ::testing::Values(
        WrongChanges{"NotJson", "{cars", "not JSON"},
        WrongChanges{"NotAnObject", "[1]", "one JSON object"},
        WrongChanges{"UnknownKey", R"({"car": {}})", "\"car\""},
        WrongChanges{"UnknownCar", R"({"cars": {"Nope": true}})", "\"Nope\""},
        WrongChanges{"TickNotBoolean", R"({"cars": {"Falcon_GT": 1}})", "Falcon_GT"},
        WrongChanges{"UnknownScenery", R"({"sceneries": {"alpineridge": true}})", "alpineridge"},
        WrongChanges{"UnknownProfile", R"({"profiles": {"Temp": true}})", "Temp"},
        WrongChanges{"FormatOutOfRange", R"({"options": {"displayFormat": 6}})", "displayFormat"},
        WrongChanges{"UnknownOption", R"({"options": {"colour": 1}})", "colour"},
        WrongChanges{"BackupLimitOutOfRange", R"({"options": {"backupsToKeep": 1000}})",
                     "backupsToKeep"},
        WrongChanges{"NoSaveToUndo", R"({"options": {"undoSaves": 0}})", "undoSaves"},
        WrongChanges{"PresetNumber", R"({"presets": [{"number": 6, "caption": "x"}]})", "number"},
        WrongChanges{"TextBeyondLatin1", R"({"presets": [{"number": 1, "caption": "\u20ac"}]})",
                     "caption"}),
    [](const auto& info) { return info.param.name; });

// Linux names folders in UTF-8: "Citroën_DS" names the folder of the bytes C3 AB for the ë,
// as well as its bytes one character each, as qxm scan shows them.
TEST(QxmSave, AFolderIsFoundByItsUtf8NameToo) {
    // The car is written as an installed one and unticked by its UTF-8 name. Finding it in the bak
    // folder afterwards proves that the name was matched and the right folder moved.
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    const std::string folder = fixtures::listed("Citro\xC3\xABn_DS");
    fixtures::writeCar(game.path(), folder, {"Citroen", "Citroen DS 21", 2});
    const QByteArray changes = QByteArray::fromStdString(
        R"({"cars": {")" + fixtures::listed("Citro\xC3\xABn_DS") + R"(": false}})");
    const QxmRun run = qxm(game.path(), changes);
    ASSERT_EQ(run.exitCode, 0) << run.errors.constData();
    EXPECT_TRUE(
        std::filesystem::is_directory(fixtures::fsPath(game / ("QX-EditCars/bak/" + folder))));
}

TEST(QxmSave, ADryRunAnnouncesAMissingParkingFolderRatherThanMakingIt) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Takes away the parking folder together with the cars parked in it. The empty changes "{}"
    // alter no choice, so the warning comes from the missing folder alone.
    std::filesystem::remove_all(game / fixtures::listed("QX-EditCars/bak"));
    const QxmRun dry = qxm(game.path(), "{}", {"--json", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors.constData();
    EXPECT_FALSE(std::filesystem::exists(game / fixtures::listed("QX-EditCars/bak")));
    EXPECT_TRUE(json(dry.output)["warnings"].toArray().contains(QJsonObject{
        {"caption", "ZELK Manager"},
        {"text", QString::fromStdString("The folder \"" + fixtures::shown("QX-EditCars/bak") +
                                        "\" does not exist yet; the save makes it.")}}))
        << dry.output.constData();
    ASSERT_EQ(qxm(game.path(), "{}").exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(game / fixtures::listed("QX-EditCars/bak")));
}

// A game update after a save: qxm scan names it among its messages, and the dry run lists the
// first-run copy it takes and warns of it.
TEST(QxmSave, AGameUpdateIsNamedByTheScanAndTheDryRun) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // A first save, so that the altered database differs from what a save left.
    ASSERT_EQ(qxm(game.path(), "{}").exitCode, 0);
    const std::string database = game / fixtures::listed("FrontEnd/QX.ds");
    fixtures::writeFile(database, fixtures::readFile(database) + "patch 1.1");
    // The scan's messages and the dry run's warnings have the same shape, objects with a text, so
    // one check serves for both.
    const auto named = [](const QJsonArray& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [](const QJsonValue& box) {
            return box["text"].toString().contains("probably by a game update");
        });
    };

    QProcess scan;
    scan.start(QXM_PATH, {"scan", "--json", "--game", QString::fromStdString(game.path())});
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_TRUE(named(json(scan.readAllStandardOutput())["messages"].toArray()));

    const QxmRun dry = qxm(game.path(), "{}", {"--json", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors.constData();
    const QJsonObject report = json(dry.output);
    EXPECT_TRUE(named(report["warnings"].toArray())) << dry.output.constData();
    EXPECT_TRUE(report["files"].toArray().contains(QJsonObject{
        {"action", "backup"}, {"path", "FrontEnd/QX.orig"}, {"source", "FrontEnd/QX.ds"}}))
        << dry.output.constData();
}

TEST(QxmSave, AFolderThatIsNoGameIsAWrongGameFolder) {
    fixtures::TempDir empty;
    const QxmRun run = qxm(empty.path(), "{}");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains("is not a ZELK game folder")) << run.errors.constData();
    EXPECT_TRUE(std::filesystem::is_empty(empty.path())) << "not even a lock";
}

// The dry run foresees what the save will refuse; the save then refuses it with status 1.
TEST(QxmSave, AReadOnlyGameFileIsForeseenAndStopsTheSave) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    const std::string career = game / "QX-SavesSinglePM/Anna/Career.qxc";
    // Nobody may write to the career file any more. The dry run still ends with status 0, since it
    // only foresees the refusal, while the save ends with 1. Both use the same caption and text,
    // so one object serves for the warning and the error.
    std::filesystem::permissions(fixtures::fsPath(career), std::filesystem::perms(0444));
    const QJsonObject error{
        {"caption", "ZELK Manager"},
        {"text", QString::fromStdString("The file is read-only; make it writable and save again (" +
                                        career + ").")}};

    const QxmRun dry = qxm(game.path(), kChanges, {"--json", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors.constData();
    const QJsonObject plan = json(dry.output);
    QJsonArray readOnly;
    for (const QJsonValue& file : plan["files"].toArray()) {
        if (file["readOnly"].toBool()) {
            readOnly.append(file["path"]);
        }
    }
    EXPECT_EQ(readOnly, QJsonArray{"QX-SavesSinglePM/Anna/Career.qxc"});
    EXPECT_EQ(plan["warnings"].toArray(), QJsonArray{error});

    // Taken after the permissions were changed, so the comparison covers the refused save alone.
    const SnapshotWithInodes before = snapshotWithInodes(game.path());
    const QxmRun run = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(json(run.output)["error"].toObject(), error);
    EXPECT_EQ(snapshotWithInodes(game.path()), before);
}

// Another save holding the game folder, or a program of the game running from it, stops the
// save before its scan: status 1, the reason as the error, nothing written.
TEST(QxmSave, WaitsForNoOtherSaveAndNoRunningGame) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    SnapshotWithInodes before = snapshotWithInodes(game.path());
    // Captures before by reference, so it compares with the snapshot in force when it is called;
    // that snapshot is taken anew once the fake program is there.
    const auto expectRefused = [&](const std::string& reason) {
        const QxmRun run = qxm(game.path(), kChanges, {"--json"});
        EXPECT_EQ(run.exitCode, 1) << reason;
        const QJsonObject error{{"caption", "ZELK Manager"},
                                {"text", QString::fromStdString(reason)}};
        const QJsonObject report = json(run.output);
        EXPECT_EQ(report["error"].toObject(), error);
        EXPECT_EQ(report["messages"].toArray(), QJsonArray{error});
        EXPECT_EQ(snapshotWithInodes(game.path()), before);
    };
    {
        // The lock lives until the end of this block. It has to be released before the next case,
        // which expects the running program as the reason and not another save.
        const std::optional<FolderLock> otherSave = FolderLock::tryTake(game.path());
        ASSERT_TRUE(otherSave.has_value());
        expectRefused("Another save, undo or career restore of this game folder is running. "
                      "Nothing was saved.");
    }
    const std::string lounge = game / "QX_Multiplayer_Lounge.exe";
    fixtures::FakeProgram running(fixtures::startedAsPlayersDo(lounge));
    before = snapshotWithInodes(game.path()); // on Windows the program is a file of the folder
    expectRefused("A program of the game is running from this game folder: " +
                  fixtures::shownProgramPath(lounge) +
                  ". Nothing is saved while it runs; close it first.");
    // With the program ended, the same changes are accepted, so the refusals left nothing behind
    // that blocks a later save.
    running.end();
    EXPECT_EQ(qxm(game.path(), kChanges).exitCode, 0);
}

// Passes no changes: the choices come from the journal that the interrupted save left in the game
// folder.
QxmRun qxmComplete(const std::string& game) {
    QProcess process;
    process.start(QXM_PATH,
                  {"save", "--game", QString::fromStdString(game), "--complete", "--json"});
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A save that failed after moving cars keeps its journal; --complete finishes it with that
// save's choices, however the folder looks now, and then there is nothing left to complete.
TEST(QxmSave, CompletesASaveCutShortWithItsOwnChoices) {
    fixtures::TempDir reference;
    sample::writeSampleGame(reference.path());
    ASSERT_EQ(qxm(reference.path(), kChanges).exitCode, 0);

    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    fixtures::makeDirectories(game / "FrontEnd/QX.ds.ds"); // the database cannot be staged
    EXPECT_EQ(qxm(game.path(), kChanges).exitCode, 1);
    std::filesystem::remove(game / "FrontEnd/QX.ds.ds");
    // Makes sure that the failed save really left the work unfinished. If the folders were already
    // equal, the comparison after the completion would prove nothing.
    EXPECT_NE(fixtures::snapshot(game.path()), fixtures::snapshot(reference.path()));

    QProcess scan;
    scan.start(QXM_PATH, {"scan", "--game", QString::fromStdString(game.path()), "--json"});
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_TRUE(scan.readAllStandardOutput().contains("Its choices are kept"));

    const QxmRun completed = qxmComplete(game.path());
    ASSERT_EQ(completed.exitCode, 0) << completed.errors.constData();
    EXPECT_TRUE(json(completed.output)["error"].isNull());
    EXPECT_EQ(fixtures::snapshot(game.path()), fixtures::snapshot(reference.path()));

    // Completing has used up the journal, so a second attempt is a request without an object and
    // gets status 2.
    const QxmRun nothingLeft = qxmComplete(game.path());
    EXPECT_EQ(nothingLeft.exitCode, 2);
    EXPECT_TRUE(nothingLeft.errors.contains("no unfinished save"))
        << nothingLeft.errors.constData();
}

// While a save cut short waits, qxm saves and installs nothing; its completion moves only the
// cars its journal named, not one that came after it; --discard forgets it and changes nothing.
TEST(QxmSave, WhileASaveCutShortWaitsNothingElseChangesTheFolder) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    fixtures::makeDirectories(game / "FrontEnd/QX.ds.ds"); // the database cannot be staged
    EXPECT_EQ(qxm(game.path(), kChanges).exitCode, 1);
    std::filesystem::remove(game / "FrontEnd/QX.ds.ds");
    // Contains the half-done save and its journal. The refused save must leave both exactly like
    // this.
    const fixtures::Snapshot waiting = fixtures::snapshot(game.path());

    const QxmRun save = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_EQ(json(save.output)["error"].toObject()["text"].toString().toStdString(),
              cutShortSaveWaitsText("Nothing was saved."));
    EXPECT_TRUE(qxm(game.path(), kChanges).output.startsWith("Nothing was saved.\n"));
    EXPECT_EQ(fixtures::snapshot(game.path()), waiting);

    // A car copied in by hand after the save was cut short stays where it was put.
    fixtures::writeCar(game.path(), "Newcomer", {"Class", "Newcomer", 1});
    const QxmRun completed = qxmComplete(game.path());
    EXPECT_EQ(completed.exitCode, 0) << completed.output.constData();
    EXPECT_TRUE(std::filesystem::exists(game / "QX-EditCars/Newcomer/EditCar.car"));
    EXPECT_FALSE(std::filesystem::exists(game / "rumm.saving"));

    fixtures::makeDirectories(game / "FrontEnd/QX.ds.ds");
    EXPECT_EQ(qxm(game.path(), kChanges).exitCode, 1);
    std::filesystem::remove(game / "FrontEnd/QX.ds.ds");
    // Discarding takes away the journal and nothing else, so the expected state is the present one
    // without rumm.saving. Cars already moved by the interrupted save stay where they are.
    fixtures::Snapshot forgotten = fixtures::snapshot(game.path());
    forgotten.erase(fixtures::listed("rumm.saving"));
    QProcess discard;
    discard.start(QXM_PATH, {"save", "--game", QString::fromStdString(game.path()), "--discard"});
    ASSERT_TRUE(discard.waitForFinished(60000));
    EXPECT_EQ(discard.exitCode(), 0);
    EXPECT_EQ(fixtures::snapshot(game.path()), forgotten);
    discard.start(QXM_PATH, {"save", "--game", QString::fromStdString(game.path()), "--discard"});
    ASSERT_TRUE(discard.waitForFinished(60000));
    EXPECT_EQ(discard.exitCode(), 2) << "nothing left to discard";
}

// A car whose file cannot be read is only moved: the save goes on and names it. A scenery whose
// file cannot be read may be registered, so the save refuses and says which and what to do.
TEST(QxmSave, AnUnreadableCarIsAWarningAndAnUnreadableSceneryStopsTheSave) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    const std::string car = game / "QX-EditCars/Falcon_GT/EditCar.car";
    // Keeps the first 40 bytes only, so the file is there but can no longer be read as a car.
    fixtures::writeFile(car, fixtures::readFile(car).substr(0, 40));
    const QxmRun saved = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(saved.exitCode, 0) << saved.output.constData();
    const QJsonObject report = json(saved.output);
    EXPECT_TRUE(report["error"].isNull());
    EXPECT_TRUE(
        report["messages"].toArray().last()["text"].toString().startsWith(QString::fromStdString(
            "The car file of \"" + fixtures::listed("Falcon_GT") + "\" could not be read")))
        << saved.output.constData();
    EXPECT_TRUE(std::filesystem::exists(game / "QX-EditCars/bak/Falcon_GT/EditCar.car"));

    const std::string scenery = game / "QX-EditTracks/DesertDunes/EditTrack.sci";
    fixtures::writeFile(scenery, fixtures::readFile(scenery).substr(0, 30));
    // Taken after the first save went through, with the damaged scenery in place. DesertDunes is
    // not mentioned in the changes, and still its file stops the save.
    const fixtures::Snapshot before = fixtures::snapshot(game.path());
    const QxmRun refused = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(json(refused.output)["error"].toObject()["text"].toString().startsWith(
        QString::fromStdString("Nothing was saved: the track file of the scenery \"" +
                               fixtures::listed("DesertDunes") + "\" could not be read")))
        << refused.output.constData();
    EXPECT_EQ(fixtures::snapshot(game.path()), before);
}

// An update of a scenery unpacked beside the old one: the game could not tell the two apart, so
// a save that ticks both refuses, naming them, and one that ticks one of them goes ahead.
TEST(QxmSave, TwoTickedSceneriesOfOneEngineNameAreRefused) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Copies the track file into a second folder, so the two sceneries differ in folder name but
    // carry the same engine name.
    fixtures::writeFile(game / "QX-EditTracks/CoastalRun2/EditTrack.sci",
                        fixtures::readFile(game / "QX-EditTracks/CoastalRun/EditTrack.sci"));
    const auto changes = [](bool second) {
        return QByteArray::fromStdString(
            fixtures::listed(std::string(R"({"sceneries": {"CoastalRun": true, "CoastalRun2": )") +
                             (second ? "true" : "false") + "}}"));
    };
    const fixtures::Snapshot before = fixtures::snapshot(game.path());
    const QxmRun refused = qxm(game.path(), changes(true), {"--json"});
    EXPECT_EQ(refused.exitCode, 1);
    const QString why = json(refused.output)["error"].toObject()["text"].toString();
    EXPECT_TRUE(why.startsWith(QString::fromStdString(
        "Nothing was saved: the sceneries \"" + fixtures::listed("CoastalRun") + "\" and \"" +
        fixtures::listed("CoastalRun2") + "\" are both ticked")))
        << refused.output.constData();
    EXPECT_EQ(fixtures::snapshot(game.path()), before);

    const QxmRun saved = qxm(game.path(), changes(false), {"--json"});
    EXPECT_EQ(saved.exitCode, 0) << saved.output.constData();
}

// The registrations could not be read, so a save would unregister every scenery and report
// success; it saves nothing and says why.
TEST(QxmSave, AStartUpThatCouldNotReadTheGameFolderSavesNothing) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Puts a folder in the database's place. The path then exists but cannot be read as a file,
    // which differs from a database that is simply missing.
    std::filesystem::remove(game / "FrontEnd/QX.ds");
    fixtures::makeDirectories(game / "FrontEnd/QX.ds");
    const SnapshotWithInodes before = snapshotWithInodes(game.path());
    const QxmRun run = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(json(run.output)["error"].toObject()["text"].toString().contains("QX.ds"))
        << run.output.constData();
    EXPECT_EQ(snapshotWithInodes(game.path()), before);
}

// qxm save cut short at any file operation, by a failure or a kill: the next run completes it
// (with the journal's choices when the journal is there, else by saving the same changes
// again) and leaves what the undisturbed save leaves; a start after that reports nothing new.
class QxmSaveSweep : public ::testing::Test {
protected:
    // Runs before each sweep test. It saves the same changes undisturbed to learn the files they
    // should leave, and then starts once more to learn which messages a start reports on such a
    // folder. If the undisturbed save does not complete, the fatal assertion keeps the test body
    // from running, as there is nothing to compare with.
    void SetUp() override {
        sample::writeSampleGame(reference.path());
        FileSystem files;
        ASSERT_EQ(qxm::runSave(reference.path(), kChanges, false, files).exitStatus,
                  qxm::kExitCompleted);
        expected = fixtures::snapshot(reference.path());
        cleanStart = qxm::HeadlessStart(reference.path(), files).dialogs.messages;
    }
    // Removes the whole folder first, so no journal or staged file of the previous round reaches
    // the next one.
    void resetGame() {
        std::filesystem::remove_all(game.path());
        sample::writeSampleGame(game.path());
    }
    // Recovers from a save disturbed at operation n, which appears in the failure messages. It
    // uses its own FileSystem, so faults set for the disturbed run do not hit the recovery. With a
    // journal the save is completed from it; without one the same changes are saved again. Both
    // ways must lead to the reference's files and to its start-up messages.
    void completeAfter(int n) {
        FileSystem files;
        // Looked up before the recovery, because a completed save removes the journal.
        const bool journal = std::filesystem::exists(game / "rumm.saving");
        if (journal) {
            const QJsonArray told = qxm::HeadlessStart(game.path(), files).dialogs.messages;
            EXPECT_TRUE(!told.isEmpty() &&
                        told.last()["text"].toString().contains("Its choices are kept"))
                << n;
        }
        const qxm::SaveRun run = journal ? qxm::completeSave(game.path(), files)
                                         : qxm::runSave(game.path(), kChanges, false, files);
        EXPECT_EQ(run.exitStatus, qxm::kExitCompleted) << n;
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), expected),
                  std::vector<std::string>{})
            << n;
        // A start after the recovery may report what the undisturbed folder also reports, and
        // nothing beyond that.
        EXPECT_EQ(qxm::HeadlessStart(game.path(), files).dialogs.messages, cleanStart) << n;
    }

    fixtures::TempDir reference;
    fixtures::TempDir game;
    fixtures::Snapshot expected;
    QJsonArray cleanStart;
};

TEST_F(QxmSaveSweep, AFailureAtAnyOperationIsToldAndTheNextRunCompletesIt) {
    // Shared by the sweep, which sets the failures in it, and by the save under test, which runs
    // into them.
    FileSystem files;
    const int operations = fixtures::sweepFailures(
        files, [&] { resetGame(); },
        [&] {
            const qxm::SaveRun run = qxm::runSave(game.path(), kChanges, false, files);
            // Compares two truths: a failed save must carry an error object, and a save that did
            // not fail must not. A failure that the save can get over is therefore allowed, as
            // long as status and report agree.
            EXPECT_EQ(run.exitStatus == qxm::kExitFailed, run.report["error"].isObject());
        },
        [&](int n) { completeAfter(n); });
    // Guards the sweep itself: if it stopped after a few operations, its checks would pass without
    // having covered the save.
    EXPECT_GT(operations, 100);
}

TEST_F(QxmSaveSweep, AKillAtAnyOperationIsCompletedByTheNextRun) {
    const int operations =
        fixtures::sweepKills([&] { resetGame(); },
                             [&](int n) {
                                 FileSystem files;
                                 // Has to be set before runSave, as it ends the process at
                                 // operation n, in the middle of the save. Whatever is on disk at
                                 // that moment is what completeAfter starts from.
                                 files.faults().endProcessAt(n);
                                 qxm::runSave(game.path(), kChanges, false, files);
                             },
                             [&](int n) { completeAfter(n); });
    EXPECT_GT(operations, 100);
}

TEST(QxmSave, TheSummaryCountsTheMovesThatFailed) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Corsaire_V6 is to be installed, but its name is taken there.
    fixtures::makeDirectories(game / fixtures::listed("QX-EditCars/CORSAIRE_v6"));
    const QxmRun run = qxm(game.path(), kChanges);
    EXPECT_EQ(run.exitCode, 0);
    // Counted where the cars are: Corsaire_V6 is still parked.
    EXPECT_TRUE(run.output.startsWith("Saved. 7 of 12 cars installed; 1 move failed.\n"))
        << run.output.constData();
}

TEST(QxmSave, AnInputOutputFailureEndsTheSaveWithStatusOne) {
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    // Removes a file the save needs, so a file operation fails while it runs. This is reported as
    // an error of the save with status 1, unlike a wrong request.
    std::filesystem::remove(game / "FrontEnd/runtime.fxp");
    const QxmRun run = qxm(game.path(), kChanges, {"--json"});
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject report = json(run.output);
    EXPECT_EQ(report["error"]["caption"].toString(), "ZELK Manager");
    const std::string text = report["error"]["text"].toString().toStdString();
    // The system's own words for the failure, then the file.
#ifdef _WIN32
    EXPECT_TRUE(text.size() > 40 && text.ends_with(" (" + game / "FrontEnd/runtime.fxp" + ")."))
        << text;
#else
    EXPECT_EQ(text, "No such file or directory (" + game / "FrontEnd/runtime.fxp" + ").");
#endif
    // The error is also the last of the messages, so a reader who shows only the messages still
    // sees it.
    EXPECT_EQ(report["messages"].toArray().last().toObject(), report["error"].toObject());
    // The save ended before it wrote the settings file.
    EXPECT_FALSE(std::filesystem::exists(game / "rumm.ini"));
}

} // namespace
} // namespace zelk
