/*
 * Runs the built command-line program as a child process on a temporary sample game folder and
 * checks its undo, redo, history, career and save commands from outside. The fixture makes one
 * save first and keeps a snapshot of the folder from each side of it, so a test can tell whether a
 * command brought back exactly the right files. Each result is judged by the exit code, by the
 * JSON or text printed, and by comparing the folder with a snapshot. One test calls the planning
 * and undo functions inside its own process instead, because it has to inject a write failure
 * halfway before the program takes over.
 */
#include "qxm/UndoRun.h"

#include "catalogue/GameFolders.h"
#include "platform/FolderLock.h"
#include "platform/IoError.h"
#include "sample-game/SampleGame.h"
#include "save/UndoCommand.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"
#include "text/AsciiCase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

// The outcome of one finished run. In these tests 0 means the command did its work, 1 that it was
// refused or could not finish, and 2 that it was called wrongly or had nothing to undo or redo.
struct Finished {
    int exitCode;
    // Empty when standard output held no JSON object, which is the case for a run without --json
    // that prints plain text.
    QJsonObject report;
    std::string errors;
};

// Waits up to 60 seconds for the program to end. A timeout is recorded with EXPECT because the
// ASSERT macros return without a value and so cannot stand in a function that returns one; the
// caller still gets a result to look at.
Finished runQxm(const QStringList& arguments) {
    QProcess process;
    process.start(QXM_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
            process.readAllStandardError().toStdString()};
}

// Puts the command first, then --json and the game folder, then the extra arguments. The command
// is a parameter so that redo and history share the same call.
Finished qxmUndo(const std::string& game, QStringList extra = {}, const char* command = "undo") {
    return runQxm(QStringList{command, "--json", "--game", QString::fromStdString(game)} + extra);
}

Finished qxmRedo(const std::string& game, QStringList extra = {}) {
    return qxmUndo(game, std::move(extra), "redo");
}

// Starts each test with a game that has exactly one save to undo: Falcon_GT switched off,
// CoastalRun switched on and Anna's profile included.
class QxmUndo : public ::testing::Test {
protected:
    void SetUp() override {
        sample::writeSampleGame(game.path());
        // Must come before the changes file is written and the save runs, since this is the state
        // that a full undo is compared with.
        before = fixtures::snapshot(game.path());
        const std::string changes = game / "changes.json";
        fixtures::writeFile(changes, fixtures::listed(R"({"cars": {"Falcon_GT": false},
            "sceneries": {"CoastalRun": true}, "profiles": {"Anna": true}})"));
        const Finished save = runQxm({"save", "--game", QString::fromStdString(game.path()),
                                      "--changes", QString::fromStdString(changes)});
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to undo a
        // save that was not made.
        ASSERT_EQ(save.exitCode, 0) << save.errors;
        std::filesystem::remove(fixtures::fsPath(changes));
        before.erase(fixtures::listed("changes.json"));
        saved = fixtures::snapshot(game.path());
        // If the save had changed nothing, the comparisons after an undo would pass even when the
        // undo did nothing.
        ASSERT_NE(saved, before);
    }

    // Anna raced on after the save.
    std::string playOn() {
        const std::string career = game / fixtures::listed("QX-SavesSinglePM/Anna/Career.qxc");
        const std::string played = fixtures::readFile(career) + "more races";
        // Removing the file first makes the write below create a new one. Writing into the
        // existing file would also change the bytes seen through any other hard link to it.
        std::filesystem::remove(fixtures::fsPath(career));
        fixtures::writeFile(career, played);
        return played;
    }

    fixtures::TempDir game;
    // The folder as it was before the save in SetUp, as file contents by path.
    fixtures::Snapshot before;
    // The folder right after that save, which is where a redo has to arrive.
    fixtures::Snapshot saved;
};

// Goes once through the whole cycle: dry run, undo, a second undo with nothing left, dry redo,
// redo, and a second redo with nothing left. The order matters, because each step relies on the
// history position the one before it left.
TEST_F(QxmUndo, TellsThenUndoesAndRedoTakesItForwardAgain) {
    const Finished dry = qxmUndo(game.path(), {"--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors;
    // A dry run has to report its plan and leave the files as they are, so the folder still equals
    // the one after the save.
    EXPECT_EQ(fixtures::snapshot(game.path()), saved);
    EXPECT_TRUE(dry.report["dryRun"].toBool());
    // The save switched Falcon_GT off, so going back means one move, with install true.
    EXPECT_EQ(
        dry.report["moves"].toArray(),
        (QJsonArray{QJsonObject{{"folder", QString::fromStdString(fixtures::listed("Falcon_GT"))},
                                {"install", true}}}));
    // CoastalRun is the one scenery whose registration the save touched. The sum accepts the entry
    // in either list but requires that there is just one.
    EXPECT_EQ(dry.report["register"].toArray().size() + dry.report["unregister"].toArray().size(),
              1);
    const QJsonArray restores = dry.report["restore"].toArray();
    // Other files may be restored too, so the career is searched for instead of expecting a fixed
    // list. The comparison ignores case because the disk may spell the path differently.
    EXPECT_TRUE(std::any_of(restores.begin(), restores.end(), [](const QJsonValue& path) {
        return path.toString().compare("QX-SavesSinglePM/Anna/Career.qxc", Qt::CaseInsensitive) ==
               0;
    })) << QJsonDocument(restores).toJson().toStdString();

    const Finished undone = qxmUndo(game.path());
    ASSERT_EQ(undone.exitCode, 0) << undone.errors;
    EXPECT_TRUE(undone.report["undone"].toBool());
    EXPECT_TRUE(undone.report["error"].isNull());
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), before),
              std::vector<std::string>{});
    EXPECT_EQ(dry.report["undoes"].toString(), "save");
    EXPECT_EQ(qxmUndo(game.path()).exitCode, 2) << "nothing is left to undo";
    const Finished redo = qxmRedo(game.path(), {"--dry-run"});
    ASSERT_EQ(redo.exitCode, 0) << redo.errors;
    EXPECT_EQ(redo.report["redoes"].toString(), "save");
    // The redo has to name the same save that the undo named, not the time at which the undo ran.
    EXPECT_EQ(redo.report["savedAt"], dry.report["savedAt"]) << "the save it takes forward";
    const Finished redone = qxmRedo(game.path());
    ASSERT_EQ(redone.exitCode, 0) << redone.errors;
    EXPECT_TRUE(redone.report["redone"].toBool());
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), saved),
              std::vector<std::string>{});
    EXPECT_EQ(qxmRedo(game.path()).exitCode, 2) << "nothing is left to redo";
}

// Follows one conflict through both answers: a plain undo is refused and changes nothing, then
// --keep-changed undoes the rest and leaves the career that was played on.
TEST_F(QxmUndo, AChangeSinceTheSaveIsNamedAndOverwrittenOnlyWhenAsked) {
    const std::string played = playOn();
    // Taken after playing on, because a refused undo must leave the new career in place; comparing
    // with the folder right after the save would fail here.
    const fixtures::Snapshot playedOn = fixtures::snapshot(game.path());
    const Finished refused = qxmUndo(game.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(refused.report["undone"].toBool());
    ASSERT_EQ(refused.report["changedSince"].toArray().size(), 1);
    EXPECT_TRUE(refused.report["changedSince"][0]["text"].toString().startsWith(
        QString::fromStdString(fixtures::listed("Anna")) + "'s career changed after the save"));
    EXPECT_EQ(fixtures::snapshot(game.path()), playedOn);

    const Finished kept = qxmUndo(game.path(), {"--keep-changed"});
    ASSERT_EQ(kept.exitCode, 0) << kept.errors;
    // The career kept as it is is named once, as kept, not also as put back.
    ASSERT_EQ(kept.report["kept"].toArray().size(), 1);
    EXPECT_FALSE(kept.report["restore"].toArray().contains(kept.report["kept"][0]));
    EXPECT_EQ(kept.report["changedSince"][0]["text"].toString(),
              QString::fromStdString(fixtures::listed("Anna")) +
                  "'s career changed after the save; the undo leaves it as it is.");
    // The expected result is a mix: everything as before the save, except Anna's career, which
    // keeps the races driven since.
    fixtures::Snapshot expected = before;
    expected[fixtures::listed("QX-SavesSinglePM/Anna/Career.qxc")] = played;
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), expected),
              std::vector<std::string>{});
}

// With --anyway the undo goes ahead over the changed career, so the extra races are lost and the
// folder matches the one before the save with no exception.
TEST_F(QxmUndo, AnywayPutsBackTheCareerOfTheSave) {
    playOn();
    const Finished anyway = qxmUndo(game.path(), {"--anyway"});
    ASSERT_EQ(anyway.exitCode, 0) << anyway.errors;
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), before),
              std::vector<std::string>{});
}

// An undo or a restore refused before it read a record says so without naming a save or a
// version.
TEST_F(QxmUndo, ARefusalBeforeTheRecordNamesNoSaveAndNoVersion) {
    // Held by the test's own process until the test ends, so both commands below meet a folder
    // that is already locked.
    const std::optional<FolderLock> otherCommand = FolderLock::tryTake(game.path());
    ASSERT_TRUE(otherCommand.has_value());
    // The program is started directly and without --json because the exact plain text is what
    // counts here; runQxm keeps standard output only as parsed JSON.
    QProcess process;
    process.start(QXM_PATH, {"undo", "--game", QString::fromStdString(game.path())});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardOutput().toStdString(),
              "Not undone.\n  [ZELK Manager] Another save, undo or career restore of this game "
              "folder is running. Nothing was undone.\n");

    // The same process object can start again because the first run has ended, and its output was
    // already read above, so the two texts do not mix.
    process.start(QXM_PATH, {"restore-career", "--game", QString::fromStdString(game.path()),
                             "--profile", "Anna", "--version", "undo"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    // The profile as the disk's look-up spells it.
    const std::string restore = process.readAllStandardOutput().toStdString();
    EXPECT_TRUE(equalsIgnoringAsciiCase(
        restore, "Not restored: Anna's career stays as it is.\n  [ZELK Manager] Another save, "
                 "undo or career restore of this game folder is running. No career was "
                 "restored.\n"))
        << restore;
}

// An undo cut short stops every other command until qxm undo (or a start) completes it.
TEST_F(QxmUndo, AnUndoCutShortIsCompletedBeforeAnythingElse) {
    // The undo fails to write the front end's database back, after its journal.
    fixtures::RecordingPlatform failing;
    fixtures::FixedClock clock;
    // Planned and run inside the test, since the recording platform can make a chosen file
    // operation fail, which a child process would not see.
    const std::optional<UndoPlan> plan = planUndo(failing.files, game.path());
    ASSERT_TRUE(plan.has_value());
    // Failing on this path lets the undo begin and then stop partway, which leaves its journal in
    // the folder.
    failing.files.faults().failPath(game / "FrontEnd/QX.ds.new");
    ASSERT_EQ(takeHistoryStep(failing.files, failing.dialogs, game.path(), *plan, {}, clock),
              UndoResult::Failed);
    // Confirms that the undo really stopped in the middle; without the journal file the next
    // commands would meet an ordinary folder and prove nothing.
    ASSERT_TRUE(std::filesystem::exists(game / names::kUndoInProgressFile));
    const Finished save = runQxm({"save", "--json", "--game", QString::fromStdString(game.path())});
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_EQ(save.report["error"]["text"].toString(), kCutShortUndoWaits);

    // A plain undo finishes the interrupted one instead of starting another. The folder then
    // matches the state before the save, just as an uninterrupted undo would leave it.
    const Finished completed = qxmUndo(game.path());
    ASSERT_EQ(completed.exitCode, 0) << completed.errors;
    EXPECT_TRUE(completed.report["completedCutShort"].toBool());
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), before),
              std::vector<std::string>{});
}

// The record's version of Anna's career goes back in place of the one the save wrote, and the
// undo of that restore gives the save's career again.
TEST_F(QxmUndo, RestoresTheCareerTheRecordKeptAndTheUndoTakesItBack) {
    const QString root = QString::fromStdString(game.path());
    // The profile is given in lower case on purpose: the look-up has to find Anna's profile
    // whatever the case of the name.
    const Finished careers = runQxm({"careers", "--json", "--game", root, "--profile", "anna"});
    ASSERT_EQ(careers.exitCode, 0) << careers.errors;
    EXPECT_EQ(careers.report["profile"].toString().toUpper(), "ANNA");
    const QJsonArray versions = careers.report["versions"].toArray();
    // One save was made, so there is one kept version, the one in the undo record, and its name is
    // what --version takes below.
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(versions[0]["name"].toString(), "undo");
    EXPECT_FALSE(versions[0]["totals"].isNull());
    EXPECT_NE(versions[0]["totals"], careers.report["totalsNow"]) << "the save added a track";

    const std::string career = fixtures::listed("QX-SavesSinglePM/Anna/Career.qxc");
    const Finished restore = runQxm(
        {"restore-career", "--json", "--game", root, "--profile", "Anna", "--version", "undo"});
    ASSERT_EQ(restore.exitCode, 0) << restore.errors;
    EXPECT_TRUE(restore.report["restored"].toBool());
    EXPECT_EQ(fixtures::readFile(game / career), before.at(career));

    // The restore became the newest step in the history, so this undo takes back the restore and
    // not the save. That is why one file is restored and the folder equals the saved state, not
    // the one before it.
    const Finished undo = qxmUndo(game.path());
    ASSERT_EQ(undo.exitCode, 0) << undo.errors;
    const QJsonArray restores = undo.report["restore"].toArray();
    ASSERT_EQ(restores.size(), 1);
    // A disk that ignores case may give the profile's folder in either spelling.
    EXPECT_EQ(restores[0].toString().compare(QString::fromStdString(career), Qt::CaseInsensitive),
              0)
        << restores[0].toString().toStdString();
    EXPECT_EQ(fixtures::snapshot(game.path()), saved);
}

// One wrong call: the name becomes part of the test's name, so it may hold only letters and
// digits, and the error is a piece of the message that has to appear.
struct WrongUndo {
    const char* name;
    QStringList arguments;
    const char* error;
};

class QxmUndoUsage : public ::testing::TestWithParam<WrongUndo> {};

TEST_P(QxmUndoUsage, ExitsWithTwoAndSaysWhy) {
    // A fresh game without any save, unlike the other fixture. The cases for nothing to undo and
    // for a missing kept version depend on that.
    fixtures::TempDir game;
    sample::writeSampleGame(game.path());
    QStringList arguments = GetParam().arguments;
    arguments << "--game" << QString::fromStdString(game.path());
    const Finished run = runQxm(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(GetParam().error), std::string::npos) << run.errors;
    // Without --json the reason goes to standard error, and standard output holds no JSON object.
    EXPECT_TRUE(run.report.isEmpty());
    // A script that asked for JSON reads the reason as JSON too.
    const Finished asJson = runQxm(arguments << "--json");
    EXPECT_EQ(asJson.exitCode, 2);
    // For a wrong call the error is a plain string, whereas a refused or failed command gives an
    // object with a text member.
    EXPECT_NE(asJson.report["error"].toString().toStdString().find(GetParam().error),
              std::string::npos)
        << asJson.errors;
}

// Covers options that exclude each other, options given to the wrong command, missing values, and
// names that do not exist. PathAsProfile gives a path that leads to Anna's folder and must still
// be refused, since a profile is looked up by name and not by path.
INSTANTIATE_TEST_SUITE_P(
    Wrong, QxmUndoUsage,
    ::testing::Values(
        WrongUndo{"NothingToUndo", {"undo"}, "there is no save to undo"},
        WrongUndo{"BothChoices",
                  {"undo", "--keep-changed", "--anyway"},
                  "--keep-changed and --anyway do not go together"},
        WrongUndo{"Changes", {"undo", "--changes", "x"}, "--changes does not go with undo"},
        WrongUndo{"ChoiceForASave",
                  {"save", "--anyway"},
                  "--anyway does not go with save: it is for undo"},
        WrongUndo{"CareersOfNobody", {"careers"}, "careers needs --profile NAME"},
        WrongUndo{"CareersDryRun",
                  {"careers", "--profile", "Anna", "--dry-run"},
                  "--dry-run does not go with careers"},
        WrongUndo{"ScanDryRun", {"scan", "--dry-run"}, "--dry-run does not go with scan"},
        WrongUndo{"ScanOfAnArchive", {"scan", "x.zip"}, "scan takes no archive or folder (x.zip)"},
        WrongUndo{"CompleteAndDiscard",
                  {"save", "--complete", "--discard"},
                  "--complete and --discard do not go together"},
        WrongUndo{"RestoreWithoutVersion",
                  {"restore-career", "--profile", "Anna"},
                  "restore-career needs --version NAME"},
        WrongUndo{"ProfileForAScan",
                  {"scan", "--profile", "Anna"},
                  "--profile does not go with scan: it is for careers, restore-career"},
        WrongUndo{"NoSuchProfile", {"careers", "--profile", "Zed"}, "there is no profile Zed"},
        WrongUndo{"PathAsProfile",
                  {"careers", "--profile", "../QX-SavesSinglePM/Anna"},
                  "there is no profile"},
        WrongUndo{"UnreadableChanges",
                  {"save", "--changes", "/nonexistent/changes.json"},
                  "cannot read the changes /nonexistent/changes.json"},
        WrongUndo{"UnknownOption", {"scan", "--colour"}, "Unknown option 'colour'"},
        WrongUndo{"NoSuchVersion",
                  {"restore-career", "--profile", "Anna", "--version", "undo"},
                  "has no kept version undo"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three saves and back through qxm: each undo goes back one save and each redo forward one,
// byte for byte, and qxm history says where the folder is; a new save clears what could be
// redone.
TEST_F(QxmUndo, ThreeSavesBackAndForwardOneAtATime) {
    // The changes' names as the disk lists them; the options' keys as they are.
    const auto saveWith = [&](const char* changes, const std::string& options = "{}") {
        const std::string file = game / "changes.json";
        const std::string listed = fixtures::listed(changes);
        // Cuts the text at its last closing brace and adds the options before closing it again.
        // For example {"cars": {"Kestrel_Rally": false}} becomes {"cars": {"Kestrel_Rally":
        // false}, "options": {}}. The changes must therefore hold at least one entry, or the added
        // comma would break the JSON.
        fixtures::writeFile(file, listed.substr(0, listed.rfind('}')) + R"(, "options": )" +
                                      options + "}");
        const Finished run = runQxm({"save", "--game", QString::fromStdString(game.path()),
                                     "--changes", QString::fromStdString(file)});
        // Inside the lambda a fatal failure returns from the lambda alone; the test itself carries
        // on with the next line.
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        std::filesystem::remove(fixtures::fsPath(file));
    };
    const auto history = [&] {
        const Finished run = qxmUndo(game.path(), {}, "history");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        QStringList states; // newest first: "done", "now", "undone"
        for (const QJsonValue& step : run.report["steps"].toArray()) {
            // The current step is shown as "now" in place of its own state, so one list tells both
            // the position and what lies on either side of it.
            states << (step["current"].toBool() ? "now" : step["state"].toString());
        }
        return states;
    };
    // The index is the number of saves made: 0 is the untouched game, 1 the save from SetUp, and 2
    // and 3 the saves that follow.
    std::vector<fixtures::Snapshot> folders{before, saved};
    saveWith(R"({"cars": {"Kestrel_Rally": false}})");
    folders.push_back(fixtures::snapshot(game.path()));
    saveWith(R"({"sceneries": {"AlpineRidge": true}})");
    folders.push_back(fixtures::snapshot(game.path()));
    EXPECT_EQ(history(), (QStringList{"now", "done", "done"}));

    // Undoing save number step must give the folder after step - 1 saves: the first round takes
    // back save 3 and compares with folders[2], the last takes back save 1 and compares with
    // folders[0].
    for (int step = 3; step > 0; --step) {
        const Finished undone = qxmUndo(game.path());
        ASSERT_EQ(undone.exitCode, 0) << step << undone.errors;
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()),
                                           folders[static_cast<std::size_t>(step - 1)]),
                  std::vector<std::string>{})
            << "undone to " << step - 1;
    }
    EXPECT_EQ(history(), (QStringList{"undone", "undone", "undone"}));
    EXPECT_EQ(qxmUndo(game.path()).exitCode, 2);
    for (int step = 1; step <= 3; ++step) {
        const Finished redone = qxmRedo(game.path());
        ASSERT_EQ(redone.exitCode, 0) << step << redone.errors;
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()),
                                           folders[static_cast<std::size_t>(step)]),
                  std::vector<std::string>{})
            << "redone to " << step;
        // After one redo the oldest save is the current one. It comes last because the list starts
        // with the newest.
        if (step == 1) {
            EXPECT_EQ(history(), (QStringList{"undone", "undone", "now"}));
        }
    }
    ASSERT_EQ(qxmUndo(game.path()).exitCode, 0);
    // At this point saves 1 and 2 are done and save 3 is undone. The new save discards save 3,
    // which would leave three steps, and undoSaves of 2 then drops save 1, so the history shows
    // "now" and "done".
    saveWith(R"({"cars": {"Aurora_S": false}})", R"({"undoSaves": 2})");
    EXPECT_EQ(history(), (QStringList{"now", "done"}))
        << "the new save cleared the redo, and its limit of two dropped the oldest save";
    EXPECT_EQ(qxmRedo(game.path()).exitCode, 2);
}

// A car and a scenery set aside go to the trash with the save, the scenery unregistered by it,
// and come back by undo, byte for byte; redo sets them aside again.
TEST_F(QxmUndo, AddOnsSetAsideGoToTheTrashAndComeBackByUndo) {
    // A folder apart from the game's, so that what goes to the trash does not turn up in the
    // snapshots of the game folder.
    const fixtures::TempDir data(fixtures::Disk::Local);
    const fixtures::TrashHere trash(data.path());
    const std::string changes = game / "changes.json";
    fixtures::writeFile(changes, fixtures::listed(R"({"remove": {"cars": ["Kestrel_Rally"],
        "sceneries": ["CoastalRun"]}})"));
    // Shared by the dry run and the real save, so that both work from the same request and differ
    // in --dry-run alone.
    const QStringList save{"save",      "--json",
                           "--game",    QString::fromStdString(game.path()),
                           "--changes", QString::fromStdString(changes)};
    const Finished dry = runQxm(save + QStringList{"--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.errors;
    // In the letter case of the disk's names, which one that ignores case may mix.
    QStringList planned;
    for (const QJsonValue& path : dry.report["setAside"].toArray()) {
        planned << path.toString().toUpper();
    }
    EXPECT_EQ(planned, (QStringList{"QX-EDITCARS/KESTREL_RALLY", "QX-EDITTRACKS/COASTALRUN"}));
    const Finished run = runQxm(save);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::filesystem::remove(fixtures::fsPath(changes));
    // Taken once the changes file is gone, because the redo below is compared with this snapshot
    // and would not bring that file back.
    const fixtures::Snapshot setAside = fixtures::snapshot(game.path());
    for (const char* folder : {"QX-EditCars/Kestrel_Rally", "QX-EditTracks/CoastalRun"}) {
        EXPECT_FALSE(std::filesystem::exists(fixtures::fsPath(game / fixtures::listed(folder))))
            << folder;
    }
    const Finished scan = runQxm({"scan", "--json", "--game", QString::fromStdString(game.path())});
    for (const QJsonValue& scenery : scan.report["sceneries"].toArray()) {
        EXPECT_NE(scenery["folder"].toString().toUpper(), "COASTALRUN");
    }
    const Finished history = qxmUndo(game.path(), {}, "history");
    // The history lists the newest step first, so the first entry is the save that set the two
    // folders aside.
    EXPECT_EQ(history.report["steps"].toArray().first()["setAside"].toArray().size(), 2)
        << history.errors;

    // The sequence is undo, redo, undo. The second undo shows that folders the redo sent to the
    // trash can be brought back as well, not just those the save itself sent there.
    for (int round = 0; round < 2; ++round) {
        const Finished undone = qxmUndo(game.path());
        ASSERT_EQ(undone.exitCode, 0) << undone.errors;
        EXPECT_EQ(undone.report["fromTrash"].toArray().size(), 2);
        EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), saved),
                  std::vector<std::string>{})
            << "the folder as before the save that set them aside";
        if (round == 0) {
            const Finished redone = qxmRedo(game.path());
            ASSERT_EQ(redone.exitCode, 0) << redone.errors;
            EXPECT_EQ(redone.report["toTrash"].toArray().size(), 2);
            EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), setAside),
                      std::vector<std::string>{});
        }
    }
}

// A folder the trash cannot take stops the save before anything changes.
TEST_F(QxmUndo, AFolderTheTrashCannotTakeIsRefusedBeforeAnythingChanges) {
#ifdef _WIN32
    GTEST_SKIP() << "the Recycle Bin is the system's own";
#endif
    const fixtures::TempDir data(fixtures::Disk::Local);
    const fixtures::TrashHere trash(data.path());
    // A plain file takes the name the trash folder would need, so no folder can be made there and
    // the trash cannot accept anything.
    fixtures::writeFile(data / "Trash", "a file where the trash would be");
    if (!fixtures::testDisk().empty()) {
        GTEST_SKIP() << "the game's own disk keeps a trash of its own";
    }
    // Written outside the game folder, so the final comparison needs no clean-up first.
    const std::string changes = data / "changes.json";
    // Switching Aurora_S off is an ordinary change that would work by itself. Asking for it
    // together with the removal shows that the refusal holds back the whole save and not just the
    // part that needs the trash.
    fixtures::writeFile(changes, fixtures::listed(R"({"remove": {"cars": ["Kestrel_Rally"]},
        "cars": {"Aurora_S": false}})"));
    const Finished run = runQxm({"save", "--json", "--game", QString::fromStdString(game.path()),
                                 "--changes", QString::fromStdString(changes)});
    EXPECT_EQ(run.exitCode, 1);
    // The default of true makes the check fail when "saved" is absent or not a boolean, so the
    // report has to say false outright.
    EXPECT_FALSE(run.report["saved"].toBool(true));
    EXPECT_NE(run.report["error"]["text"].toString().indexOf("has no trash"), -1)
        << QJsonDocument(run.report).toJson().toStdString();
    EXPECT_EQ(fixtures::differingPaths(fixtures::snapshot(game.path()), saved),
              std::vector<std::string>{});
}

} // namespace
} // namespace zelk
