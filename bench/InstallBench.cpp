// Installing one archive of 2048 cars (4096 files) into a game folder, beside its floor in the
// same iteration: the archive unpacked with libarchive and plain POSIX calls, then one sync(), as
// `bsdtar -xf` followed by `sync` does. Counters: floor_ms, install_ms and their ratio.
#include "FloorTiming.h"
#include "InstallFloor.h"
#include "install/AddonInstall.h"
#include "support/ArchiveBuilder.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <unistd.h>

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

void BM_InstallTwoThousandCarsAgainstUnpackAndSync(benchmark::State& state) {
    const std::string& archive = carsArchive();
    bench::FloorTiming timing(state, "floor", "install");
    std::optional<fixtures::TempDir> game;
    std::optional<fixtures::TempDir> bare;
    for (auto _ : state) {
        game.reset(); // the last round's folders go outside the timing
        bare.reset();
        game.emplace();
        bare.emplace();
        fixtures::makeDirectories(*game / "QX-EditCars/bak");
        ::sync();
        FileSystem files;
        const auto start = bench::Clock::now();
        bench::installFloor(archive, bare->path());
        const auto middle = bench::Clock::now();
        InstallPlan plan = planInstall(files, game->path(), {archive});
        installPlanned(plan, files, game->path());
        timing.add(middle - start, bench::Clock::now() - middle);
        if (!plan.everythingInstalls()) {
            state.SkipWithError("the install did not complete");
        }
    }
}
BENCHMARK(BM_InstallTwoThousandCarsAgainstUnpackAndSync)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
