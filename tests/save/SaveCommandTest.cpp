#include "save/SaveCommand.h"

#include "catalogue/CarFolders.h"
#include "platform/IoError.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "settings/SettingsTarget.h"
#include "support/FaultSweep.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/NoWindow.h"
#include "support/Recorders.h"
#include "support/ShownPaths.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace zelk {
namespace {

using fixtures::listed;
using fixtures::Snapshot;
using fixtures::snapshot;

// Cars Alpha and Beta installed, Gamma and Delta parked; Hills registered, Lake not; the
// profiles Anna and Ben. The selection installs Gamma, parks Beta, sets Delta aside (to the
// trash), registers Lake instead of Hills and updates both profiles.
class SaveCommandTest : public ::testing::Test {
protected:
    static void writeGame(const std::string& root) {
        fixtures::writeCar(root, "Alpha", {"Aurora", "Aurora S", 1});
        fixtures::writeCar(root, "Beta", {"Bergmann", "Bergmann 400", 2});
        fixtures::writeCar(root, "Gamma", {"Vento", "Vento R5", 3}, true);
        fixtures::writeCar(root, "Delta", {"Kestrel", "Kestrel Rally", 4}, true);
        const fixtures::ScenerySpec hills{"hills", "Hills", {{"Up"}, {"Down"}}};
        fixtures::writeScenery(root, "Hills", hills);
        fixtures::writeScenery(root, "Lake", {"lake", "Lake", {{"Shore"}}});
        fixtures::writeFrontEnd(root, {hills});
        fixtures::writeProfile(root, "Anna", 2, 2);
        fixtures::writeProfile(root, "Ben", 2, 2);
    }

    // The catalogue of a fresh start with the selection applied, as a user would tick it; the
    // disk may list the folders in another letter case.
    Catalogue startAndSelect(const std::string& root, fixtures::RecordingPlatform& recorders) {
        Catalogue catalogue = fixtures::scannedCatalogue(root, recorders);
        for (CarEntry& car : catalogue.cars) {
            car.enabled = equalsIgnoringAsciiCase(car.folder, "Alpha") ||
                          equalsIgnoringAsciiCase(car.folder, "Gamma");
            car.toTrash = equalsIgnoringAsciiCase(car.folder, "Delta");
        }
        for (SceneryEntry& scenery : catalogue.sceneries) {
            scenery.ticked = equalsIgnoringAsciiCase(scenery.folderName, "Lake");
        }
        for (ProfileEntry& profile : catalogue.profiles) {
            profile.ticked = true;
        }
        return catalogue;
    }

    // A fresh start that completes the save cut short with the choices its journal kept, as the
    // window does on Yes; the start's message tells that the choices were kept.
    void completeFromJournal(fixtures::RecordingPlatform& recorders, int n) {
        Catalogue catalogue;
        catalogue.gameRoot = game.path();
        fixtures::NoWindow window(catalogue);
        Platform platform = recorders.platform();
        runStartupScans(catalogue, platform, window);
        const auto& boxes = recorders.dialogs.boxes;
        ASSERT_FALSE(boxes.empty()) << n;
        EXPECT_TRUE(boxes.back().text.starts_with("The last save was cut short")) << n;
        EXPECT_NE(boxes.back().text.find("choices are kept"), std::string::npos) << n;
        const auto journal = readSaveJournal(recorders.files, game.path());
        ASSERT_TRUE(journal.has_value()) << n;
        CatalogueSettingsTarget target(catalogue);
        applySaveJournal(*journal, catalogue, target);
        recorders.dialogs.boxes.clear();
        EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock),
                  SaveResult::Completed)
            << n;
    }

    // After a completion the start reports nothing.
    void expectACleanStart(int n) {
        fixtures::RecordingPlatform restarted;
        startAndSelect(game.path(), restarted);
        EXPECT_TRUE(restarted.dialogs.boxes.empty()) << n;
    }

    SaveResult saveSelection(const std::string& root, fixtures::RecordingPlatform& recorders) {
        Catalogue catalogue = startAndSelect(root, recorders);
        recorders.dialogs.boxes.clear();
        return SaveAll(catalogue, recorders.files, recorders.dialogs, clock);
    }

    void SetUp() override {
        writeGame(game.path());
        before = snapshot(game.path());
        fixtures::TempDir reference;
        writeGame(reference.path());
        fixtures::RecordingPlatform recorders;
        ASSERT_EQ(saveSelection(reference.path(), recorders), SaveResult::Completed);
        after = snapshot(reference.path());
    }

    void resetGame() {
        std::filesystem::remove_all(game.path());
        writeGame(game.path());
    }

    // What any interruption may leave: every game file whole, old or new; every car folder in
    // exactly one of its places; nothing else but the temporaries allowed.
    void expectWholeFiles(const std::set<std::string>& allowedExtras, int n) {
        const Snapshot now = snapshot(game.path());
        const std::string carFile = listed("EditCar.car");
        for (const auto& [path, content] : now) {
            const bool known = before.contains(path) || after.contains(path);
            const bool isCar = path.find(carFile) != std::string::npos;
            if (isCar) {
                continue;
            }
            if (!known) {
                EXPECT_TRUE(
                    allowedExtras.contains(fixtures::fsName(fixtures::fsPath(path).filename())))
                    << n << " left " << path;
                continue;
            }
            const bool old = before.contains(path) && before.at(path) == content;
            const bool fresh = after.contains(path) && after.at(path) == content;
            EXPECT_TRUE(old || fresh) << n << ": " << path << " is neither old nor new";
        }
        for (const auto& [path, content] : before) {
            if (path.find(carFile) == std::string::npos) {
                EXPECT_TRUE(now.contains(path)) << n << ": " << path << " is missing";
            }
        }
        // Delta goes to the trash: in one place before, in none after.
        for (const char* car : {"Alpha", "Beta", "Gamma", "Delta"}) {
            const int places =
                static_cast<int>(
                    now.contains(listed(std::string("QX-EditCars/") + car + "/" + "EditCar.car"))) +
                static_cast<int>(
                    now.contains(listed(std::string("QX-EditCars/bak/") + car + "/EditCar.car")));
            EXPECT_EQ(places, std::string(car) == "Delta" ? places & 1 : 1) << n << ": " << car;
        }
    }

    fixtures::TempDir trashHome{fixtures::Disk::Local};
    fixtures::TrashHere trash{trashHome.path()};
    fixtures::TempDir game;
    fixtures::RecordingPlatform recorders;
    fixtures::FixedClock clock;
    Snapshot before, after;
};

TEST_F(SaveCommandTest, AFailureAtAnyOperationIsReportedAndASecondSaveCompletesIt) {
    Catalogue catalogue;
    const int operations = fixtures::sweepFailures(
        recorders.files,
        [&] {
            resetGame();
            fixtures::RecordingPlatform scanning;
            catalogue = startAndSelect(game.path(), scanning);
            recorders.dialogs.boxes.clear();
        },
        [&] {
            const SaveResult result = SaveAll(catalogue, recorders.files, recorders.dialogs, clock);
            const auto& boxes = recorders.dialogs.boxes;
            const auto shown = [&](MessageIcon icon) {
                return std::any_of(boxes.begin(), boxes.end(),
                                   [&](const fixtures::ShownBox& box) { return box.icon == icon; });
            };
            // A save record that could not be removed only makes the next start ask for a
            // save; every other difference must have been told.
            Snapshot now = snapshot(game.path());
            now.erase(listed("rumm.saving"));
            if (result == SaveResult::Failed) {
                // Cars may have moved while a file was not written: the journal tells the next
                // start, however the rest would have come out.
                EXPECT_TRUE(std::filesystem::exists(game / "rumm.saving"));
            }
            if (result != SaveResult::Completed) {
                EXPECT_TRUE(shown(MessageIcon::Error));
            } else if (now != after) {
                EXPECT_TRUE(shown(MessageIcon::Warning)) << "a change was lost silently";
            }
        },
        [&](int n) {
            expectWholeFiles({listed("rumm.saving")}, n);
            fixtures::RecordingPlatform again;
            if (std::filesystem::exists(game / "rumm.saving")) {
                completeFromJournal(again, n); // a failed step: the journal completes it
            } else {
                // A move that failed is only a warning: the player saves again.
                EXPECT_EQ(saveSelection(game.path(), again), SaveResult::Completed) << n;
            }
            EXPECT_EQ(snapshot(game.path()), after) << n;
            expectACleanStart(n);
        });
    EXPECT_GT(operations, 40);
}

// The process ends at each file operation of the save in turn, as a kill or a crash would end
// it; the next start says so, and completing with the journal's choices gives what an
// undisturbed save gives, after which the start reports nothing.
TEST_F(SaveCommandTest, AKillAtAnyOperationLeavesWholeFilesAndTheNextStartCompletesIt) {
    std::set<std::string> temporaries;
    for (const char* name :
         {"rumm.saving", "rumm.saving.new", "rumm.ini.new", "QX.ds.ds", "runtime.fxp.fxp",
          "QX.orig.new", "runtime.orig.new", "Career.new", "Profile.new"}) {
        temporaries.insert(listed(name));
    }
    const int operations = fixtures::sweepKills(
        [&] { resetGame(); },
        [&](int n) {
            fixtures::RecordingPlatform doomed;
            Catalogue catalogue = startAndSelect(game.path(), doomed);
            doomed.files.faults().endProcessAt(n);
            SaveAll(catalogue, doomed.files, doomed.dialogs, clock);
        },
        [&](int n) {
            expectWholeFiles(temporaries, n);
            fixtures::RecordingPlatform restarted;
            if (std::filesystem::exists(game / "rumm.saving")) {
                completeFromJournal(restarted, n);
            } else {
                // Killed before the journal was in place, nothing has changed; after it was
                // removed, all is done. Either way the start has nothing to report.
                Snapshot now = snapshot(game.path());
                std::erase_if(now, [&](const auto& file) {
                    return temporaries.contains(
                        fixtures::fsName(fixtures::fsPath(file.first).filename()));
                });
                EXPECT_TRUE(now == before || now == after) << n;
                expectACleanStart(n);
                EXPECT_EQ(saveSelection(game.path(), restarted), SaveResult::Completed) << n;
            }
            EXPECT_EQ(snapshot(game.path()), after) << n;
            expectACleanStart(n);
        });
    EXPECT_GT(operations, 40);
    EXPECT_EQ(snapshot(game.path()), after) << "the undisturbed run";
}

struct FailedMoveCase {
    const char* name;
    const char* car;
    bool clash;          // the name is taken where the car goes, or the disk fails the move
    std::string warning; // with the car's folder name for %s
};

class FailedMoveTest : public SaveCommandTest,
                       public ::testing::WithParamInterface<FailedMoveCase> {};

// A clash keeps the game's own warning; any other failure says what went wrong and where.
TEST_P(FailedMoveTest, IsAWarningThatSaysWhyAndTheSaveGoesOn) {
    const FailedMoveCase& c = GetParam();
    Catalogue catalogue = startAndSelect(game.path(), recorders);
    recorders.dialogs.boxes.clear();
    const auto car =
        std::find_if(catalogue.cars.begin(), catalogue.cars.end(), [&](const CarEntry& entry) {
            return equalsIgnoringAsciiCase(entry.folder, c.car);
        });
    ASSERT_NE(car, catalogue.cars.end());
    const CarPlace from = car->location;
    const CarPlace to = from == CarPlace::Installed ? CarPlace::Parked : CarPlace::Installed;
    if (c.clash) {
        fixtures::makeDirectories(FileSystem::join(carPlaceFolder(recorders.files, game.path(), to),
                                                   toAsciiUpper(car->folder)));
    } else {
        recorders.files.faults().failPath(
            FileSystem::join(carPlaceFolder(recorders.files, game.path(), from), car->folder));
    }
    std::string warning = c.warning;
    warning.replace(warning.find("%s"), 2, car->folder);
    EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), SaveResult::Completed);
    EXPECT_EQ(recorders.dialogs.boxes,
              (std::vector<fixtures::ShownBox>{{warning, "Error", MessageIcon::Warning}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedMoveTest,
    ::testing::Values(
        FailedMoveCase{"InstallOntoATakenName", "Gamma", true,
                       "\"QX-EditCars\" folder already contains %s.\n\rStill car will be "
                       "installed. You have to solve this case on your own, sorry."},
        FailedMoveCase{"ParkOntoATakenName", "Beta", true,
                       "\"QX-EditCars\\Bak\" folder already contains %s.\n\rStill car will be "
                       "installed. You have to solve this case on your own, sorry."},
        FailedMoveCase{"InstallFailing", "Gamma", false,
                       "Folder %s could not be moved from \"" + fixtures::shown("QX-EditCars/bak") +
                           "\" to \"QX-EditCars\": Input/output error."},
        FailedMoveCase{"ParkFailing", "Beta", false,
                       "Folder %s could not be moved from \"QX-EditCars\" to \"" +
                           fixtures::shown("QX-EditCars/bak") + "\": Input/output error."}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk that moves nothing (a bak that cannot be written) is no successful save: the cars are
// where they were, the player is told, and the journal stays to complete the save later.
TEST_F(SaveCommandTest, EveryMoveFailingFailsTheSaveAndKeepsItsJournal) {
    Catalogue catalogue = startAndSelect(game.path(), recorders);
    recorders.dialogs.boxes.clear();
    int moves = 0;
    for (const CarEntry& car : catalogue.cars) {
        if (car.enabled != (car.location == CarPlace::Installed)) {
            recorders.files.faults().failPath(FileSystem::join(
                carPlaceFolder(recorders.files, game.path(), car.location), car.folder));
            ++moves;
        }
    }
    ASSERT_GT(moves, 1);
    EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock), SaveResult::Failed);
    ASSERT_FALSE(recorders.dialogs.boxes.empty());
    EXPECT_EQ(recorders.dialogs.boxes.back(),
              (fixtures::ShownBox{"None of the " + std::to_string(moves) +
                                      " car moves could be made, so the cars are where they "
                                      "were. The save is not complete.",
                                  "ZELK Manager", MessageIcon::Error}));
    EXPECT_TRUE(std::filesystem::exists(game / "rumm.saving"));
}

// The review tells a real clash from a move that will go through: only the car whose name is
// taken where it goes is foreseen to stay.
TEST_F(SaveCommandTest, ThePlanForeseesAClashOnlyWhereTheNameIsTaken) {
    fixtures::makeDirectories(game / "QX-EditCars/GAMMA");
    const Catalogue catalogue = startAndSelect(game.path(), recorders);
    const SavePlan plan = planSave(catalogue, recorders.files);
    std::map<std::string, bool> foreseen;
    for (const CarMove& move : plan.moves) {
        foreseen[toAsciiUpper(catalogue.car(move.car).folder)] = move.clashForeseen;
    }
    EXPECT_EQ(foreseen, (std::map<std::string, bool>{{"BETA", false}, {"GAMMA", true}}));
}

// Rewriting a career clears the player's records on add-ons: a save leaves a ticked career
// alone when its add-on rows already stand for the cars and tracks, and nothing moves.
TEST_F(SaveCommandTest, ACareerAlreadyUpToDateIsLeftAsItIs) {
    ASSERT_EQ(saveSelection(game.path(), recorders), SaveResult::Completed);
    const Snapshot saved = snapshot(game.path());
    Catalogue again = startAndSelect(game.path(), recorders);
    const SavePlan same = planSave(again, recorders.files);
    EXPECT_TRUE(same.profiles.empty());
    EXPECT_EQ(same.profilesUpToDate, (std::vector<std::string>{listed("Anna"), listed("Ben")}));
    recorders.dialogs.boxes.clear();
    EXPECT_EQ(SaveAll(again, recorders.files, recorders.dialogs, clock), SaveResult::Completed);
    EXPECT_EQ(snapshot(game.path()), saved);

    for (CarEntry& car : again.cars) {
        car.enabled = !car.enabled; // every car moves
    }
    const SavePlan moved = planSave(again, recorders.files);
    EXPECT_EQ(moved.profiles.size(), 2u);
    EXPECT_TRUE(moved.profilesUpToDate.empty());
}

class ReadOnlyFileTest : public SaveCommandTest,
                         public ::testing::WithParamInterface<const char*> {};

// A game file its owner may not write stops the save before it changes anything, instead of
// halfway through; the player makes it writable and saves again.
TEST_P(ReadOnlyFileTest, StopsTheSaveBeforeAnythingChanges) {
    fixtures::writeFile(game / "rumm.ini", "[Options]\r\n");
    const std::string path = game / GetParam();
    // Ben's career in another spelling on the disk; the message names it as the game does.
    const bool otherSpelling = std::string_view(GetParam()) == "QX-SavesSinglePM/Ben/career.QXC";
    const std::string named = otherSpelling ? game / "QX-SavesSinglePM/Ben/Career.qxc" : path;
    if (otherSpelling && !std::filesystem::exists(fixtures::fsPath(path))) {
        std::filesystem::rename(fixtures::fsPath(named), fixtures::fsPath(path));
    }
    // Read-only for its owner: the mode bits here, the file's attribute on Windows.
    std::filesystem::permissions(fixtures::fsPath(path), std::filesystem::perms(0444));
    const Snapshot unchanged = snapshot(game.path());
    Catalogue catalogue = startAndSelect(game.path(), recorders);
    recorders.dialogs.boxes.clear();
    EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock),
              SaveResult::NothingSaved);
    EXPECT_EQ(recorders.dialogs.boxes,
              (std::vector<fixtures::ShownBox>{
                  {"The file is read-only; make it writable and save again (" + named + ").",
                   "ZELK Manager", MessageIcon::Error}}));
    EXPECT_EQ(snapshot(game.path()), unchanged);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyFileTest,
                         ::testing::Values("FrontEnd/QX.ds", "FrontEnd/runtime.fxp",
                                           "QX-SavesSinglePM/Ben/Career.qxc",
                                           "QX-SavesSinglePM/Ben/career.QXC",
                                           "QX-SavesSinglePM/Ben/Profile.qxp", "rumm.ini"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(SaveCommandTest, SavingWithoutChangesMovesNothingButWritesTheFiles) {
    fixtures::RecordingPlatform first;
    saveSelection(game.path(), first);
    const Snapshot saved = snapshot(game.path());
    std::filesystem::remove(game / "rumm.ini");
    fixtures::RecordingPlatform second;
    Catalogue catalogue = startAndSelect(game.path(), second);
    EXPECT_EQ(SaveAll(catalogue, second.files, second.dialogs, clock), SaveResult::Completed);
    EXPECT_EQ(snapshot(game.path()), saved);
    EXPECT_TRUE(second.dialogs.boxes.empty());
}

// Each move and each file is a step as it begins, counted against a total known from the start,
// so that a display can show how far a long save is.
TEST_F(SaveCommandTest, TellsEachStepAsItBegins) {
    struct Steps : StepProgress {
        void step(int done, int total, const std::string& what) override {
            seen.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + what);
        }
        std::vector<std::string> seen;
    } steps;
    fixtures::RecordingPlatform recorders;
    Catalogue catalogue = startAndSelect(game.path(), recorders);
    EXPECT_EQ(SaveAll(catalogue, recorders.files, recorders.dialogs, clock, steps),
              SaveResult::Completed);
    const auto named = [](const char* folder) { return fixtures::listed(folder); };
    EXPECT_EQ(steps.seen,
              (std::vector<std::string>{
                  "0/9 Moving " + named("Beta") + " to bak",
                  "1/9 Moving " + named("Gamma") + " to QX-EditCars",
                  "2/9 Moving " + named("Delta") + " to the trash", "3/9 Writing the front end",
                  "4/9 Updating the career of " + named("Anna"),
                  "5/9 Updating the career of " + named("Ben"),
                  "6/9 Updating the profile of " + named("Anna"),
                  "7/9 Updating the profile of " + named("Ben"), "8/9 Writing rumm.ini"}));
}

// Every file a save writes takes the game's own spelling of its name, and no other spelling
// of it stays behind, whatever letter case the player's files had.
TEST_F(SaveCommandTest, EveryFileWrittenTakesTheGamesSpellingOfItsName) {
    for (const auto& [canonical, odd] :
         {std::pair{"FrontEnd/QX.ds", "FrontEnd/qx.DS"},
          std::pair{"FrontEnd/runtime.fxp", "FrontEnd/RunTime.FXP"},
          std::pair{"QX-SavesSinglePM/Anna/Career.qxc", "QX-SavesSinglePM/Anna/career.QXC"}}) {
        std::filesystem::rename(game / canonical, game / odd);
    }
    fixtures::writeFile(game / "Rumm.INI", "[Profiles]\r\nAnna\r\n");
    fixtures::RecordingPlatform recorders;
    ASSERT_EQ(saveSelection(game.path(), recorders), SaveResult::Completed);
#ifdef _WIN32
    // Windows keeps the spelling the player's files had where the system keeps it (Wine does),
    // and holds one file of each name: the contents are what an undisturbed save gives.
    const auto caseFolded = [](const Snapshot& files) {
        Snapshot folded;
        for (const auto& [path, content] : files) {
            EXPECT_TRUE(folded.emplace(toAsciiUpper(path), content).second) << path;
        }
        return folded;
    };
    EXPECT_EQ(caseFolded(snapshot(game.path())), caseFolded(after));
#else
    EXPECT_EQ(snapshot(game.path()), after);
#endif
}

} // namespace
} // namespace zelk
