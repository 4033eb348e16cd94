// The update of 32 ticked profiles for 2048 enabled cars and 512 added tracks, beside the bare
// cost of its I/O.
#include "catalogue/GameFolders.h"
#include "platform/StagedFile.h"
#include "save/ProfileUpdate.h"
#include "support/GameFolderBuilder.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zelk;

constexpr int kProfiles = 32;
constexpr int kCars = 2048;
constexpr int kTracks = 512;

struct ProfileGame {
    fixtures::TempDir dir;
    Catalogue catalogue;
};

ProfileGame& profileGame() {
    static const auto game = [] {
        auto built = std::make_unique<ProfileGame>();
        Catalogue& catalogue = built->catalogue;
        catalogue.gameRoot = built->dir.path();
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
        return built;
    }();
    return *game;
}

class FixedClock : public BackupClock {
public:
    std::string stampText() override { return "15.12.2026_08:00:00"; }
};

void BM_UpdateProfiles(benchmark::State& state) {
    ProfileGame& game = profileGame();
    FileSystem files;
    FixedClock clock;
    for (auto _ : state) {
        UpdateProfiles(game.catalogue, files, clock);
    }
}
BENCHMARK(BM_UpdateProfiles)->Unit(benchmark::kMillisecond);

// Reading every career and profile file whole and writing its bytes back through a staged,
// synced file renamed into place: the least any safe update of these files costs.
void BM_ProfileBareIo(benchmark::State& state) {
    ProfileGame& game = profileGame();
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
