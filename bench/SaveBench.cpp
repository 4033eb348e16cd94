// The whole save of a large game (2048 cars, a third of them changing place; 64 ticked
// sceneries of 8 tracks; 32 ticked profiles) beside the bare cost of the same I/O.
#include "BenchGame.h"
#include "FloorTiming.h"
#include "platform/StagedFile.h"
#include "save/SaveCommand.h"
#include "save/SavePlan.h"
#include "save/SaveUndoRecord.h"
#include "save/UndoCommand.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <set>

namespace {

using namespace zelk;

constexpr int kCars = 2048;
constexpr int kSceneries = 64;
constexpr int kTracksEach = 8;
constexpr int kProfiles = 32;

bench::BenchGame& largeGame() {
    return bench::benchGame([](Catalogue& catalogue) {
        for (int i = 0; i < kCars; ++i) {
            const bool parked = i % 2 == 1;
            const std::string folder = "Car" + std::to_string(i);
            fixtures::writeCar(catalogue.gameRoot, folder, {"Make", "Make " + folder, 1}, parked);
            catalogue.cars.push_back(
                {folder, parked ? CarPlace::Parked : CarPlace::Installed, !parked});
        }
        fixtures::writeFrontEnd(catalogue.gameRoot, {});
        for (int s = 0; s < kSceneries; ++s) {
            SceneryEntry& scenery = catalogue.sceneries.emplace_back();
            scenery.folderName = "Scenery" + std::to_string(s);
            scenery.engineName = "engine" + std::to_string(s);
            scenery.bgPicturePath = "addons\\s" + std::to_string(s) + "\\bg.bmp";
            scenery.ticked = true;
            scenery.tracks.resize(kTracksEach);
        }
        for (int p = 0; p < kProfiles; ++p) {
            const std::string folder = "Player" + std::to_string(p);
            fixtures::writeProfile(catalogue.gameRoot, folder, kCars / 2, kSceneries * kTracksEach);
            catalogue.profiles.push_back({folder, true});
        }
    });
}

// Every third car changes place: ticked when parked, unticked when installed.
void changeAThird(Catalogue& catalogue) {
    for (int i = 0; i < catalogue.carCount(); ++i) {
        CarEntry& car = catalogue.cars[static_cast<std::size_t>(i)];
        const bool installed = car.location == CarPlace::Installed;
        car.enabled = i % 3 == 0 ? !installed : installed;
    }
}

void BM_SaveAll(benchmark::State& state) {
    bench::BenchGame& game = largeGame();
    fixtures::RecordingPlatform recorders;
    fixtures::FixedClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        changeAThird(game.catalogue);
        state.ResumeTiming();
        SaveAll(game.catalogue, recorders.files, recorders.dialogs, clock);
    }
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// What the undo record adds to each save: the kept links (or copies) of the files it replaces,
// the record of every car's place, and what the save left. Timed beside the whole save in each
// iteration, so that both see the same machine: the counters give both and their ratio. The
// record taken right after the save frees the versions the save replaced, which without a
// record the save's own renames would free: it is left out, and the one after it is timed.
void BM_KeepForUndo(benchmark::State& state) {
    bench::BenchGame& game = largeGame();
    fixtures::RecordingPlatform recorders;
    fixtures::FixedClock clock;
    bench::FloorTiming timing(state, "save", "record");
    const auto keep = [&](const SavePlan& plan) {
        recordAfterSave(game.catalogue, recorders.files,
                        keepForUndo(game.catalogue, recorders.files, plan, clock));
    };
    for (auto _ : state) {
        changeAThird(game.catalogue);
        const SavePlan plan = planSave(game.catalogue, recorders.files);
        const auto start = bench::Clock::now();
        SaveAll(game.catalogue, recorders.files, recorders.dialogs, clock);
        const auto saved = bench::Clock::now();
        keep(plan);
        const auto kept = bench::Clock::now();
        keep(plan);
        timing.add(saved - start, bench::Clock::now() - kept);
    }
}
BENCHMARK(BM_KeepForUndo)->UseManualTime()->Unit(benchmark::kMillisecond);

// The undo of a save that moved a third of the cars, timed beside that save in each iteration:
// the counters give both and their ratio.
void BM_UndoLastSave(benchmark::State& state) {
    bench::BenchGame& game = largeGame();
    fixtures::RecordingPlatform recorders;
    fixtures::FixedClock clock;
    bench::FloorTiming timing(state, "save", "undo");
    for (auto _ : state) {
        changeAThird(game.catalogue);
        const auto start = bench::Clock::now();
        SaveAll(game.catalogue, recorders.files, recorders.dialogs, clock);
        const auto saved = bench::Clock::now();
        const std::optional<UndoPlan> plan = planUndo(recorders.files, game.catalogue.gameRoot);
        takeHistoryStep(recorders.files, recorders.dialogs, game.catalogue.gameRoot, *plan, {},
                        clock);
        timing.add(saved - start, bench::Clock::now() - saved);
        const std::set<std::string> installed(plan->record.installedCars.begin(),
                                              plan->record.installedCars.end());
        for (CarEntry& car : game.catalogue.cars) {
            car.location = installed.contains(car.folder) ? CarPlace::Installed : CarPlace::Parked;
        }
    }
}
BENCHMARK(BM_UndoLastSave)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading and writing every file the save rewrites once, each renamed into place, and one
// rename for every folder a save moves.
void BM_SaveBareIo(benchmark::State& state) {
    bench::BenchGame& game = largeGame();
    const std::string root = game.catalogue.gameRoot;
    FileSystem files;
    std::vector<std::string> rewritten = {root + "/FrontEnd/QX.ds", root + "/FrontEnd/runtime.fxp",
                                          root + "/rumm.ini"};
    for (const ProfileEntry& profile : game.catalogue.profiles) {
        for (const char* name : {"/Career.qxc", "/Profile.qxp"}) {
            rewritten.push_back(root + "/QX-SavesSinglePM/" + profile.folder + name);
        }
    }
    fixtures::writeFile(root + "/rumm.ini", "settings\r\n");
    std::vector<std::pair<std::string, std::string>> moves, movesBack;
    for (int i = 0; i < kCars; i += 3) {
        const std::string installed = root + "/QX-EditCars/Bare" + std::to_string(i);
        const std::string parked = root + "/QX-EditCars/bak/Bare" + std::to_string(i);
        fixtures::makeDirectories(installed);
        moves.emplace_back(installed, parked);
        movesBack.emplace_back(parked, installed);
    }
    for (auto _ : state) {
        for (const std::string& path : rewritten) {
            InputFile input = files.openRead(path);
            std::string content;
            for (std::string block = input.readSome(kFileBlockSize); !block.empty();
                 block = input.readSome(kFileBlockSize)) {
                content += block;
            }
            StagedFile staged(files, path + ".bare", path);
            staged.output().write(content);
            staged.commit();
        }
        for (const auto& [from, to] : moves) {
            std::rename(from.c_str(), to.c_str());
        }
        std::swap(moves, movesBack);
    }
}
BENCHMARK(BM_SaveBareIo)->Unit(benchmark::kMillisecond);

} // namespace
