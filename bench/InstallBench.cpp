// Installing one archive of 2048 cars (4096 files) into a game folder: the planning, unpacking
// with a sync of every file, and the moves into place.
#include "install/AddonInstall.h"
#include "support/ArchiveBuilder.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace zelk;

constexpr int kCars = 2048;

const std::string& carsArchive() {
    static const fixtures::TempDir folder(fixtures::Disk::Local);
    static const std::string path = [] {
        std::vector<fixtures::ArchiveItem> items;
        for (int i = 0; i < kCars; ++i) {
            const std::string car = "pack/Car" + std::to_string(i) + "/";
            items.push_back({car + "EditCar.car", std::string(600, static_cast<char>(i))});
            items.push_back({car + "skin.bmp", std::string(4096, static_cast<char>(i * 7))});
        }
        const std::string archive = folder / "cars.zip";
        fixtures::writeArchive(archive, fixtures::ArchiveFormat::Zip, items);
        return archive;
    }();
    return path;
}

void BM_InstallTwoThousandCars(benchmark::State& state) {
    const std::string& archive = carsArchive();
    std::optional<fixtures::TempDir> game;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset(); // the last round's folder goes outside the timing
        game.emplace();
        fixtures::makeDirectories(*game / "QX-EditCars/bak");
        FileSystem files;
        state.ResumeTiming();
        InstallPlan plan = planInstall(files, game->path(), {archive});
        installPlanned(plan, files, game->path());
        if (!plan.everythingInstalls()) {
            state.SkipWithError("the install did not complete");
        }
    }
}
BENCHMARK(BM_InstallTwoThousandCars)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
