// The update of 32 ticked profiles for 2048 enabled cars and 512 added tracks, beside the bare
// cost of its I/O.
#include "BenchGame.h"
#include "platform/StagedFile.h"
#include "save/ProfileUpdate.h"
#include "support/FixedClock.h"
#include "support/GameFolderBuilder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelk;

constexpr int kProfiles = 32;
constexpr int kCars = 2048;
constexpr int kTracks = 512;

bench::BenchGame& profileGame() {
    return bench::benchGame([](Catalogue& catalogue) {
        catalogue.cars.resize(kCars);
        for (CarEntry& car : catalogue.cars) {
            car.enabled = true;
        }
        SceneryEntry& scenery = catalogue.sceneries.emplace_back();
        scenery.tracks.resize(kTracks);
        scenery.ticked = true;
        for (int p = 0; p < kProfiles; ++p) {
            const std::string folder = "Player" + std::to_string(p);
            fixtures::writeProfile(catalogue.gameRoot, folder, kCars, kTracks);
            catalogue.profiles.push_back({folder, true});
        }
    });
}

void BM_UpdateProfiles(benchmark::State& state) {
    bench::BenchGame& game = profileGame();
    FileSystem files;
    fixtures::FixedClock clock;
    for (auto _ : state) {
        UpdateProfiles(game.catalogue, files, clock, tickedProfileFiles(game.catalogue, files));
    }
}
BENCHMARK(BM_UpdateProfiles)->Unit(benchmark::kMillisecond);

// Reading every career and profile file whole and writing its bytes back through a staged,
// synced file renamed into place: the least any safe update of these files costs.
void BM_ProfileBareIo(benchmark::State& state) {
    bench::BenchGame& game = profileGame();
    FileSystem files;
    for (auto _ : state) {
        for (const ProfileEntry& profile : game.catalogue.profiles) {
            const std::string folder = game.dir / ("QX-SavesSinglePM/" + profile.folder);
            for (const char* name : {"Career.qxc", "Profile.qxp"}) {
                const std::string path = folder + "/" + name;
                std::string content;
                InputFile input = files.openRead(path);
                for (std::string block = input.readSome(kFileBlockSize); !block.empty();
                     block = input.readSome(kFileBlockSize)) {
                    content += block;
                }
                StagedFile staged(files, folder + "/bare.new", folder + "/bare.copy");
                staged.output().write(content);
                staged.commit();
            }
        }
    }
}
BENCHMARK(BM_ProfileBareIo)->Unit(benchmark::kMillisecond);

} // namespace
