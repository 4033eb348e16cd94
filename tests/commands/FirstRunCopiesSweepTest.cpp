// An undo cut short at each of its file operations in turn, by a failure or a kill, and then a
// save in either front end: whatever the save meets, the first-run copies end as the game's own
// front-end database and script, and no undo waits.
#include "catalogue/GameFolders.h"
#include "commands/CommandRules.h"
#include "qxm/SaveRun.h"
#include "qxm/UndoRun.h"
#include "sample-game/SampleGame.h"
#include "save/UndoCommand.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/TestDisk.h"
#include "text/AsciiCase.h"
#include "ui/MainWindowHarness.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using qxm::kExitCompleted;

constexpr const char* kFirstSave = R"({"cars": {"Falcon_GT": false}, "sceneries": {"CoastalRun":
    true}})";
constexpr const char* kNextSave = R"({"cars": {"Vento_R5": false}})";

class FirstRunCopiesSweep : public ::testing::TestWithParam<FrontEnd> {
protected:
    void SetUp() override {
        sample::writeSampleGame(root());
        gameDatabase = fixtures::readFile(path("FrontEnd/QX.ds"));
        gameScript = fixtures::readFile(path("FrontEnd/runtime.fxp"));
    }

    const std::string& root() const { return harness.game.path(); }
    std::string path(const char* relative) const {
        return harness.game / fixtures::listed(relative);
    }

    qxm::SaveRun qxmSave(const char* changes, FileSystem& files) {
        return qxm::runSave(root(), QByteArray(fixtures::listed(changes).c_str()), false, files);
    }

    // A fresh sample game after its first save, which made the first-run copies.
    void saveAFreshGame() {
        harness.window.reset();
        std::filesystem::remove_all(fixtures::fsPath(root()));
        std::filesystem::create_directory(fixtures::fsPath(root()));
        sample::writeSampleGame(root());
        FileSystem files;
        ASSERT_EQ(qxmSave(kFirstSave, files).exitStatus, kExitCompleted);
    }

    qxm::CommandRun undo(FileSystem& files) {
        return qxm::runUndo(root(), false, qxm::ChangedSince::Refuse, files);
    }

    // The window saves as a player does: an undo that waits is completed first and the folder
    // read again, and the player, told so or that the folder changed, reads it again and saves
    // again. The window is the one open during the undo, or one started now.
    void saveInWindow(bool startNow) {
        ui::TForm1& window = startNow ? harness.start() : *harness.window;
        for (int row = 0; row < window.CLBox1->count(); ++row) {
            const int entry = window.CLBox1->lineEntry(row);
            if (entry >= 0 &&
                equalsIgnoringAsciiCase(window.catalogue().car(entry + 1).folder, "Vento_R5")) {
                window.CLBox1->setChecked(row, false);
            }
        }
        harness.recorders.dialogs.answers = {true, true};
        if (!window.SBSaveClick()) {
            ASSERT_TRUE(window.SBSaveClick());
        }
    }

    // qxm's save refuses while an undo waits; qxm undo completes it, and the save goes on.
    void saveInQxm(int n) {
        FileSystem files;
        qxm::SaveRun run = qxmSave(kNextSave, files);
        if (run.exitStatus != kExitCompleted) {
            ASSERT_EQ(run.report["error"].toObject()["text"].toString().toStdString(),
                      kCutShortUndoWaits)
                << n;
            ASSERT_EQ(undo(files).exitStatus, kExitCompleted) << n;
            run = qxmSave(kNextSave, files);
        }
        ASSERT_EQ(run.exitStatus, kExitCompleted) << n;
    }

    void saveAndCheck(int n, bool startWindow) {
        if (GetParam() == FrontEnd::Window) {
            saveInWindow(startWindow);
        } else {
            saveInQxm(n);
        }
        EXPECT_FALSE(std::filesystem::exists(fixtures::fsPath(path(names::kUndoInProgressFile))))
            << n;
        EXPECT_TRUE(std::filesystem::exists(fixtures::fsPath(path("QX-EditCars/bak/Vento_R5"))))
            << n << ": the save did not run";
        EXPECT_TRUE(fixtures::readFile(path("FrontEnd/QX.orig")) == gameDatabase)
            << n << ": QX.orig is not the game's own database";
        EXPECT_TRUE(fixtures::readFile(path("FrontEnd/runtime.orig")) == gameScript)
            << n << ": runtime.orig is not the game's own script";
    }

    fixtures::MainWindowHarness harness;
    std::string gameDatabase;
    std::string gameScript;
};

// The window is open on the folder while qxm's undo fails: its save meets the undo cut short.
TEST_P(FirstRunCopiesSweep, AfterAnUndoThatFailedAtAnyOperation) {
    FileSystem files;
    const int operations = fixtures::sweepFailures(
        files,
        [&] {
            saveAFreshGame();
            if (GetParam() == FrontEnd::Window) {
                harness.start();
            }
        },
        [&] { undo(files); }, [&](int n) { saveAndCheck(n, false); });
    EXPECT_GT(operations, 20);
}

// The undo's process ends at each operation; the window starts after it (asked, it completes
// the undo), or qxm runs.
TEST_P(FirstRunCopiesSweep, AfterAnUndoKilledAtAnyOperation) {
    const int operations = fixtures::sweepKills([&] { saveAFreshGame(); },
                                                [&](int n) {
                                                    FileSystem files;
                                                    files.faults().endProcessAt(n);
                                                    undo(files);
                                                },
                                                [&](int n) {
                                                    harness.recorders.dialogs.cutShortAnswers = {
                                                        CutShortAnswer::Complete};
                                                    saveAndCheck(n, true);
                                                });
    EXPECT_GT(operations, 20);
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, FirstRunCopiesSweep,
                         ::testing::Values(FrontEnd::Window, FrontEnd::CommandLine),
                         [](const auto& info) {
                             return info.param == FrontEnd::Window ? "Window" : "Qxm";
                         });

} // namespace
} // namespace zelk
