// Every check before a command that changes the game folder, for every command, in both front
// ends: what the player is told and what the folder holds after it.
#include "catalogue/GameFolders.h"
#include "commands/CommandRules.h"
#include "platform/FolderLock.h"
#include "qxm/CareerRun.h"
#include "qxm/Headless.h"
#include "qxm/InstallRun.h"
#include "qxm/SaveRun.h"
#include "qxm/UndoRun.h"
#include "sample-game/SampleGame.h"
#include "save/UndoCommand.h"
#include "support/FakeProgram.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/Snapshot.h"
#include "support/TestDisk.h"
#include "support/UndoFiles.h"
#include "text/AsciiCase.h"
#include "ui/MainWindowHarness.h"

#include <QJsonArray>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

// The situation a command meets; NoSaveCutShort: nothing waits to be completed or discarded.
enum class Situation { GameRunning, FolderHeld, UndoCutShort, SaveCutShort, NoSaveCutShort };

struct Cell {
    const char* name;
    Situation situation;
    FolderCommand command;
    FrontEnd frontEnd;
    // What the player is told; empty when the command runs.
    std::string told;
    // Whether the command did its work.
    bool ran;
    int exitStatus; // qxm's
    // Whether an undo cut short still waits afterwards.
    bool undoStillWaits = false;
};

std::string heldText(const char* nothingDone) {
    return std::string("Another save, undo or career restore of this game folder is running. ") +
           nothingDone;
}

std::string runningText(const char* notDone) {
    return "A program of the game is running from this game folder: {starter}. Nothing is " +
           std::string(notDone) + " while it runs; close it first.";
}

constexpr const char* kSaveWaitsInWindow =
    "The last save of this game folder was cut short and waits to be completed. Save first, "
    "which completes it with the choices shown here, or start the manager again to complete it "
    "with its own choices. ";

std::string saveWaitsInQxm(const char* nothingDone) {
    return std::string("The last save of this game folder was cut short and waits to be "
                       "completed. Complete it first (in the manager, or with qxm save "
                       "--complete), or discard it with qxm save --discard. ") +
           nothingDone;
}

using namespace qxm;
using enum FolderCommand;
using enum Situation;
constexpr FrontEnd W = FrontEnd::Window;
constexpr FrontEnd Q = FrontEnd::CommandLine;

// The window has no command of its own to complete a cut-short save: its start-up's Yes is a
// save, and its rows are the save's.
const std::vector<Cell>& cells() {
    static const std::vector<Cell> table = {
        {"RunningSaveW", GameRunning, Save, W, runningText("saved"), false, 0},
        {"RunningDiscardW", GameRunning, DiscardSave, W, runningText("saved"), false, 0},
        {"RunningUndoW", GameRunning, Undo, W, runningText("undone"), false, 0},
        {"RunningRedoW", GameRunning, Redo, W, runningText("redone"), false, 0},
        {"RunningRestoreW", GameRunning, RestoreCareer, W, runningText("restored"), false, 0},
        {"RunningInstallW", GameRunning, Install, W, runningText("installed"), false, 0},
        {"RunningSaveQ", GameRunning, Save, Q, runningText("saved"), false, 1},
        {"RunningCompleteQ", GameRunning, CompleteSave, Q, runningText("saved"), false, 1},
        {"RunningDiscardQ", GameRunning, DiscardSave, Q, runningText("saved"), false, 1},
        {"RunningUndoQ", GameRunning, Undo, Q, runningText("undone"), false, 1},
        {"RunningRedoQ", GameRunning, Redo, Q, runningText("redone"), false, 1},
        {"RunningDiscardUndoQ", GameRunning, DiscardUndo, Q, runningText("undone"), false, 1},
        {"RunningRestoreQ", GameRunning, RestoreCareer, Q, runningText("restored"), false, 1},
        {"RunningInstallQ", GameRunning, Install, Q, runningText("installed"), false, 1},

        {"HeldSaveW", FolderHeld, Save, W, heldText("Nothing was saved."), false, 0},
        {"HeldDiscardW", FolderHeld, DiscardSave, W, heldText("Nothing was saved."), false, 0},
        {"HeldUndoW", FolderHeld, Undo, W, heldText("Nothing was undone."), false, 0},
        {"HeldRedoW", FolderHeld, Redo, W, heldText("Nothing was redone."), false, 0},
        {"HeldRestoreW", FolderHeld, RestoreCareer, W, heldText("No career was restored."), false,
         0},
        {"HeldInstallW", FolderHeld, Install, W, heldText("Nothing was installed."), false, 0},
        {"HeldSaveQ", FolderHeld, Save, Q, heldText("Nothing was saved."), false, 1},
        {"HeldCompleteQ", FolderHeld, CompleteSave, Q, heldText("Nothing was saved."), false, 1},
        {"HeldDiscardQ", FolderHeld, DiscardSave, Q, heldText("Nothing was saved."), false, 1},
        {"HeldUndoQ", FolderHeld, Undo, Q, heldText("Nothing was undone."), false, 1},
        {"HeldRedoQ", FolderHeld, Redo, Q, heldText("Nothing was redone."), false, 1},
        {"HeldDiscardUndoQ", FolderHeld, DiscardUndo, Q, heldText("Nothing was undone."), false, 1},
        {"HeldRestoreQ", FolderHeld, RestoreCareer, Q, heldText("No career was restored."), false,
         1},
        {"HeldInstallQ", FolderHeld, Install, Q, heldText("Nothing was installed."), false, 1},

        // The window completes the undo first, whatever the command; qxm's undo does, and
        // every other qxm command says how.
        {"UndoCutShortSaveW", UndoCutShort, Save, W, kUndoCompleted, false, 0},
        {"UndoCutShortDiscardW", UndoCutShort, DiscardSave, W, kUndoCompleted, false, 0},
        {"UndoCutShortUndoW", UndoCutShort, Undo, W, kUndoCompleted, false, 0},
        {"UndoCutShortRedoW", UndoCutShort, Redo, W, kUndoCompleted, false, 0},
        {"UndoCutShortRestoreW", UndoCutShort, RestoreCareer, W, kUndoCompleted, false, 0},
        {"UndoCutShortInstallW", UndoCutShort, Install, W, kUndoCompleted, false, 0},
        {"UndoCutShortSaveQ", UndoCutShort, Save, Q, kCutShortUndoWaits, false, 1, true},
        {"UndoCutShortCompleteQ", UndoCutShort, CompleteSave, Q, kCutShortUndoWaits, false, 1,
         true},
        {"UndoCutShortDiscardQ", UndoCutShort, DiscardSave, Q, kCutShortUndoWaits, false, 1, true},
        {"UndoCutShortUndoQ", UndoCutShort, Undo, Q, kUndoCompleted, false, 0},
        {"UndoCutShortRedoQ", UndoCutShort, Redo, Q, kUndoCompleted, false, 0},
        // An undo that can be completed is not discarded: the game's own files may be in its
        // record alone.
        {"UndoCutShortDiscardUndoW", UndoCutShort, DiscardUndo, W,
         std::string(kUndoCanBeCompleted) + ".", false, 0, true},
        {"UndoCutShortDiscardUndoQ", UndoCutShort, DiscardUndo, Q,
         std::string(kUndoCanBeCompleted) + ".", false, 1, true},
        {"UndoCutShortRestoreQ", UndoCutShort, RestoreCareer, Q, kCutShortUndoWaits, false, 1,
         true},
        {"UndoCutShortInstallQ", UndoCutShort, Install, Q, kCutShortUndoWaits, false, 1, true},

        // The window's save completes it with the window's choices; qxm's save was asked for
        // against a folder that is not there yet.
        {"SaveCutShortSaveW", SaveCutShort, Save, W, "", true, 0},
        {"SaveCutShortDiscardW", SaveCutShort, DiscardSave, W, "", true, 0},
        {"SaveCutShortUndoW", SaveCutShort, Undo, W,
         std::string(kSaveWaitsInWindow) + "Nothing was undone.", false, 0},
        {"SaveCutShortRedoW", SaveCutShort, Redo, W,
         std::string(kSaveWaitsInWindow) + "Nothing was redone.", false, 0},
        {"SaveCutShortRestoreW", SaveCutShort, RestoreCareer, W,
         std::string(kSaveWaitsInWindow) + "No career was restored.", false, 0},
        {"SaveCutShortInstallW", SaveCutShort, Install, W,
         std::string(kSaveWaitsInWindow) + "Nothing was installed.", false, 0},
        {"SaveCutShortSaveQ", SaveCutShort, Save, Q, saveWaitsInQxm("Nothing was saved."), false,
         1},
        {"SaveCutShortCompleteQ", SaveCutShort, CompleteSave, Q, "", true, 0},
        {"SaveCutShortDiscardQ", SaveCutShort, DiscardSave, Q, "", true, 0},
        {"SaveCutShortUndoQ", SaveCutShort, Undo, Q, saveWaitsInQxm("Nothing was undone."), false,
         1},
        {"SaveCutShortRedoQ", SaveCutShort, Redo, Q, saveWaitsInQxm("Nothing was redone."), false,
         1},
        {"SaveCutShortRestoreQ", SaveCutShort, RestoreCareer, Q,
         saveWaitsInQxm("No career was restored."), false, 1},
        {"SaveCutShortInstallQ", SaveCutShort, Install, Q, saveWaitsInQxm("Nothing was installed."),
         false, 1},

        // Nothing to complete or discard: qxm takes it for a wrong command.
        {"NoSaveCutShortDiscardW", NoSaveCutShort, DiscardSave, W,
         "The save that was cut short no longer waits: it was completed or discarded since.", false,
         0},
        {"NoSaveCutShortCompleteQ", NoSaveCutShort, CompleteSave, Q,
         "there is no unfinished save to complete", false, 2},
        {"NoSaveCutShortDiscardQ", NoSaveCutShort, DiscardSave, Q,
         "there is no unfinished save to discard", false, 2},
        {"SaveCutShortDiscardUndoQ", SaveCutShort, DiscardUndo, Q,
         "there is no unfinished undo to discard", false, 2},
        {"NoUndoCutShortDiscardUndoQ", NoSaveCutShort, DiscardUndo, Q,
         "there is no unfinished undo to discard", false, 2},
    };
    return table;
}

std::string errorText(const QJsonObject& report) {
    const QJsonValue error = report["error"];
    return (error.isObject() ? error["text"].toString() : error.toString()).toStdString();
}

class CommandTable : public ::testing::TestWithParam<Cell> {
protected:
    void SetUp() override {
        sample::writeSampleGame(root());
        gameDatabase = fixtures::readFile(path("FrontEnd/QX.ds"));
        gameScript = fixtures::readFile(path("FrontEnd/runtime.fxp"));
        annaBefore = fixtures::readFile(path("QX-SavesSinglePM/Anna/Career.qxc"));
        // The first save: the game's own front end becomes the first-run copies.
        ASSERT_EQ(qxmSave(R"({"cars": {"Falcon_GT": false}, "sceneries": {"CoastalRun": true},
                               "profiles": {"Anna": true}})")
                      .exitStatus,
                  0);
        ASSERT_EQ(fixtures::readFile(path("FrontEnd/QX.orig")), gameDatabase);
        fixtures::writeCar(addon.path(), "Newcomer", {"Class", "Newcomer", 1});
    }

    const std::string& root() const { return harness.game.path(); }
    std::string path(const char* relative) const {
        return harness.game / fixtures::listed(relative);
    }
    bool exists(const char* relative) const {
        return std::filesystem::exists(fixtures::fsPath(path(relative)));
    }

    SaveRun qxmSave(const char* changes) {
        return runSave(root(), QByteArray(fixtures::listed(changes).c_str()), false, files);
    }

    void bringAbout(Situation situation) {
        switch (situation) {
        case GameRunning:
            game.emplace(std::vector<std::string>{path("QX_Starter.exe")});
            break;
        case FolderHeld:
            otherCommand = FolderLock::tryTake(root());
            ASSERT_TRUE(otherCommand.has_value());
            break;
        case UndoCutShort: {
            // Cut short after it took the first-run copies away, before the game's own front
            // end was back: the save's front end is all there is of it.
            fixtures::RecordingPlatform failing;
            fixtures::FixedClock clock;
            const std::optional<UndoPlan> plan = planUndo(failing.files, root());
            ASSERT_TRUE(plan.has_value());
            // Spelled as the record spells it, which a disk that lists names in lower case
            // finds too.
            failing.files.faults().failPath(harness.game / "FrontEnd/QX.ds.new");
            ASSERT_EQ(takeHistoryStep(failing.files, failing.dialogs, root(), *plan, {}, clock),
                      UndoResult::Failed);
            ASSERT_FALSE(exists("FrontEnd/QX.orig"));
            break;
        }
        case SaveCutShort:
            fixtures::makeDirectories(path("FrontEnd/QX.ds.ds")); // cannot be staged
            ASSERT_EQ(qxmSave(R"({"cars": {"Kestrel_Rally": false}})").exitStatus, 1);
            std::filesystem::remove(fixtures::fsPath(path("FrontEnd/QX.ds.ds")));
            ASSERT_TRUE(exists("rumm.saving"));
            break;
        case NoSaveCutShort:
            break;
        }
    }

    // What the command's work leaves, were it done.
    bool ranAsAsked(FolderCommand command) const {
        switch (command) {
        case Save:
            return exists("QX-EditCars/bak/Vento_R5");
        case CompleteSave:
        case DiscardSave:
            return !exists("rumm.saving");
        case DiscardUndo:
            return !exists(names::kUndoInProgressFile);
        case Undo:
            return exists("QX-EditCars/Falcon_GT");
        case Redo:
            return exists("QX-EditCars/bak/Aurora_S");
        case RestoreCareer:
            return fixtures::readFile(path("QX-SavesSinglePM/Anna/Career.qxc")) == annaBefore;
        case Install:
            return exists("QX-EditCars/Newcomer");
        }
        return false;
    }

    // The window's command, as the player gives it; what it said, in order.
    std::vector<std::string> inWindow(FolderCommand command) {
        ui::TForm1& window = *harness.window;
        auto& dialogs = harness.recorders.dialogs;
        dialogs.boxes.clear();
        switch (command) {
        case Save:
        case CompleteSave:
            for (int row = 0; row < window.CLBox1->count(); ++row) {
                const int entry = window.CLBox1->lineEntry(row);
                // A disk may list names in lower case.
                if (entry >= 0 &&
                    equalsIgnoringAsciiCase(window.catalogue().car(entry + 1).folder, "Vento_R5")) {
                    window.CLBox1->setChecked(row, false);
                }
            }
            // Told that the folder changed since it was read, the player reads it again (Yes)
            // and saves again.
            dialogs.answers = {true};
            window.SBSaveClick();
            window.SBSaveClick();
            break;
        case DiscardSave:
            window.discardCutShortSave();
            break;
        case DiscardUndo: // the start's question
            dialogs.cutShortAnswers = {CutShortAnswer::Discard};
            harness.start();
            break;
        case Undo:
            dialogs.answers = {true}; // the review's Undo
            window.undoClick();
            break;
        case Redo:
            dialogs.answers = {true}; // the review's Redo
            window.redoClick();
            break;
        case RestoreCareer:
            for (int p = 1; p <= window.catalogue().profileCount(); ++p) {
                if (window.catalogue().profile(p).folder == fixtures::listed("Anna")) {
                    window.CLBox2->setCurrentRow(p - 1);
                }
            }
            dialogs.chosenRow = 0;
            window.restoreCareerClick();
            break;
        case Install:
            dialogs.answers = {true}; // Install
            window.installArchives({addon / "QX-EditCars/Newcomer"});
            break;
        }
        std::vector<std::string> told;
        for (const fixtures::ShownBox& box : dialogs.boxes) {
            told.push_back(box.text);
        }
        return told;
    }

    // qxm's command; its exit status and what it reported as the error or said.
    std::pair<int, std::string> inQxm(FolderCommand command) {
        // A wrong command is said on the error stream, with no report.
        const auto said = [](int status, const QJsonObject& report, const QString& wrong = {}) {
            std::string text =
                status == kExitWrongCommand ? wrong.toStdString() : errorText(report);
            if (text.empty() && report["completedCutShort"].toBool()) {
                text = report["messages"][0]["text"].toString().toStdString();
            }
            return std::pair(status, text);
        };
        switch (command) {
        case Save: {
            const SaveRun run = qxmSave(R"({"cars": {"Vento_R5": false}})");
            return said(run.exitStatus, run.report);
        }
        case CompleteSave: {
            const SaveRun run = completeSave(root(), files);
            return said(run.exitStatus, run.report, run.changesError);
        }
        case DiscardSave: {
            const SaveRun run = discardSave(root(), files);
            return said(run.exitStatus, run.report, run.changesError);
        }
        case Undo:
        case Redo: {
            const CommandRun run = runUndo(root(), false, ChangedSince::Refuse, files,
                                           command == Undo ? Direction::Undo : Direction::Redo);
            return said(run.exitStatus, run.report);
        }
        case DiscardUndo: {
            const CommandRun run = discardUndo(root(), files);
            return said(run.exitStatus, run.report, run.usageError);
        }
        case RestoreCareer: {
            const CommandRun run = runRestoreCareer(root(), "Anna", "undo", false, files);
            return said(run.exitStatus, run.report);
        }
        case Install: {
            const CommandRun run =
                runInstall(root(), {addon / "QX-EditCars/Newcomer"}, false, files);
            return said(run.exitStatus, run.report);
        }
        }
        return {};
    }

    // Whatever stood in the way goes, whatever waits is completed or discarded, and the player
    // saves again.
    void saveOnceMore() {
        game.reset();
        otherCommand.reset();
        if (exists(names::kUndoInProgressFile)) {
            ASSERT_EQ(runUndo(root(), false, ChangedSince::Refuse, files).exitStatus, 0);
        }
        if (exists("rumm.saving")) {
            ASSERT_EQ(discardSave(root(), files).exitStatus, 0);
        }
        ASSERT_EQ(qxmSave(R"({"cars": {"Aurora_S": false}, "sceneries": {"AlpineRidge": true}})")
                      .exitStatus,
                  0);
    }

    fixtures::MainWindowHarness harness;
    FileSystem files;
    fixtures::TempDir addon;
    std::optional<fixtures::FakeProgram> game;
    std::optional<FolderLock> otherCommand;
    std::string gameDatabase;
    std::string gameScript;
    std::string annaBefore;
};

TEST_P(CommandTable, SaysWhyAndKeepsTheGamesOwnFrontEnd) {
    const Cell& cell = GetParam();
    std::string told = cell.told;
    if (const std::size_t at = told.find("{starter}"); at != std::string::npos) {
        told.replace(at, 9, fixtures::shownProgramPath(path("QX_Starter.exe")));
    }
    // The window is open on the folder while another process leaves an undo cut short; a save
    // cut short it meets at its start.
    if (cell.command == Redo) {
        // A second save, undone: Redo has a step to take, and Undo still has the first save.
        ASSERT_EQ(qxmSave(R"({"cars": {"Aurora_S": false}})").exitStatus, 0);
        ASSERT_EQ(runUndo(root(), false, ChangedSince::Refuse, files).exitStatus, 0);
        ASSERT_FALSE(ranAsAsked(Redo));
    }
    if (cell.frontEnd == W && cell.situation == UndoCutShort) {
        harness.start();
    }
    bringAbout(cell.situation);
    if (cell.frontEnd == W && cell.situation != UndoCutShort) {
        harness.start();
    }

    if (cell.frontEnd == W) {
        const std::vector<std::string> said = inWindow(cell.command);
        // Restore lists the kept careers before anything is checked.
        if (!told.empty()) {
            EXPECT_NE(std::find(said.begin(), said.end(), told), said.end()) << told;
        }
    } else {
        const auto [status, said] = inQxm(cell.command);
        EXPECT_EQ(status, cell.exitStatus);
        EXPECT_EQ(said, told);
    }
    // Completing and discarding have nothing to do unless a save waits; a completed undo
    // does what most of the commands would have done.
    // Whether an undo was discarded is whether it still waits.
    const bool completesOrDiscards =
        cell.command == CompleteSave || cell.command == DiscardSave || cell.command == DiscardUndo;
    if ((cell.situation == SaveCutShort && cell.command != DiscardUndo) ||
        (cell.situation != UndoCutShort && !completesOrDiscards)) {
        EXPECT_EQ(ranAsAsked(cell.command), cell.ran);
    }
    EXPECT_EQ(exists(names::kUndoInProgressFile), cell.undoStillWaits);

    // Whatever happened, the first-run copies are the game's own files, and every save
    // rebuilds from them.
    saveOnceMore();
    EXPECT_TRUE(fixtures::readFile(path("FrontEnd/QX.orig")) == gameDatabase)
        << "QX.orig is not the game's own database";
    EXPECT_TRUE(fixtures::readFile(path("FrontEnd/runtime.orig")) == gameScript)
        << "runtime.orig is not the game's own script";
}

// A kept file of the record gone after the undo was cut short: the undo cannot be completed, and
// the player discards it (qxm undo --discard, the start's Discard), the folder left as it is.
TEST_F(CommandTable, AnUndoThatCannotBeCompletedIsDiscardedInEitherFrontEnd) {
    for (const FrontEnd frontEnd : {W, Q}) {
        if (frontEnd == Q) { // a fresh game again
            harness.window.reset();
            std::filesystem::remove_all(fixtures::fsPath(root()));
            std::filesystem::create_directory(fixtures::fsPath(root()));
            SetUp();
        }
        bringAbout(UndoCutShort);
        const std::string record =
            fixtures::readFile(root() + "/" + fixtures::nextRecordPath(root()));
        std::string kept; // the first kept file of the record
        for (std::size_t line = record.find("\nfile\t"); kept.empty() && line != std::string::npos;
             line = record.find("\nfile\t", line + 1)) {
            kept = record.substr(line + 6, record.find('\t', line + 6) - line - 6);
        }
        ASSERT_FALSE(kept.empty()) << record;
        std::filesystem::remove(fixtures::fsPath(path(("rumm.undo/" + kept).c_str())));
        fixtures::Snapshot left = fixtures::snapshot(root());

        if (frontEnd == W) {
            harness.recorders.dialogs.boxes.clear();
            harness.recorders.dialogs.cutShortAnswers = {CutShortAnswer::Discard};
            harness.start();
            ASSERT_EQ(harness.recorders.dialogs.boxes.size(), 2U); // the question, then this
            EXPECT_EQ(harness.recorders.dialogs.boxes.back().text, kUndoDiscarded);
        } else {
            EXPECT_EQ(runUndo(root(), false, ChangedSince::Refuse, files).exitStatus, 1);
            const CommandRun run = discardUndo(root(), files);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_TRUE(run.report["discarded"].toBool());
        }
        // The journal and the record the undo prepared are gone; nothing else changed.
        std::erase_if(left, [](const auto& file) {
            const std::string upper = toAsciiUpper(file.first);
            return upper.ends_with("RUMM.UNDOING") || upper.find("RUMM.UNDO/") != std::string::npos;
        });
        fixtures::Snapshot now = fixtures::snapshot(root());
        std::erase_if(now, [](const auto& file) {
            return toAsciiUpper(file.first).find("RUMM.UNDO/") != std::string::npos;
        });
        EXPECT_EQ(fixtures::differingPaths(now, left), std::vector<std::string>{});
        EXPECT_FALSE(exists(names::kUndoInProgressFile));
        std::vector<std::string> records;
        for (const auto& entry : std::filesystem::directory_iterator(path("rumm.undo"))) {
            if (fixtures::fsName(entry.path().filename()).starts_with("record-")) {
                records.push_back("rumm.undo/" + fixtures::fsName(entry.path().filename()));
            }
        }
        EXPECT_EQ(records, std::vector<std::string>{fixtures::nextRecordPath(root())})
            << "only the record of the save the undo was to take back stays";
    }
}

// A look at the folder changes nothing: qxm scan says that an undo waits, and leaves it; the
// window's start completes it only on Yes.
TEST_F(CommandTable, AScanLeavesAnUndoCutShortAsItIs) {
    bringAbout(UndoCutShort);
    const fixtures::Snapshot before = fixtures::snapshot(root());
    const QJsonArray told = HeadlessStart(root(), files).dialogs.messages;
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first()["text"].toString().toStdString(), kCutShortUndoWaits);
    EXPECT_EQ(fixtures::snapshot(root()), before);

    harness.recorders.dialogs.cutShortAnswers = {CutShortAnswer::Later};
    harness.start();
    EXPECT_EQ(harness.recorders.dialogs.boxes.front().text, kCutShortUndoQuestion);
    EXPECT_TRUE(exists(names::kUndoInProgressFile));
}

INSTANTIATE_TEST_SUITE_P(Cells, CommandTable, ::testing::ValuesIn(cells()),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zelk
