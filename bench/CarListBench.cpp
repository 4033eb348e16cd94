// The car scan and the car list with 2048 cars, beside the bare cost of the file system work.
#include "catalogue/GameFolders.h"
#include "scan/CarScan.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zelk;

constexpr int kCars = 2048;

// One game folder for the whole run: 2048 cars, a quarter of them parked, many sharing their
// class so that list texts repeat the way real collections do.
const fixtures::TempDir& carFolder() {
    static const auto game = [] {
        auto dir = std::make_unique<fixtures::TempDir>();
        for (int i = 0; i < kCars; ++i) {
            const std::string make = "Make" + std::to_string(i % 37);
            fixtures::writeCar(dir->path(), "Car" + std::to_string(i),
                               {make + " GT", make + " GT Model " + std::to_string(i % 500),
                                static_cast<std::uint16_t>(i % 300)},
                               i % 4 == 3);
        }
        return dir;
    }();
    return *game;
}

void BM_ListFoldersAndReadEveryCarFile(benchmark::State& state) {
    FileSystem files;
    const std::string cars = carFolder().path() + "/QX-EditCars";
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& folder : {cars, cars + "/bak"}) {
            for (const DirEntry& entry : files.list(folder)) {
                const std::string file = folder + "/" + entry.name + "/EditCar.car";
                if (entry.isDirectory && files.isFile(file)) {
                    bytes += files.openRead(file).readSome(1 << 16).size();
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ListFoldersAndReadEveryCarFile)->Unit(benchmark::kMillisecond);

void BM_CarScan(benchmark::State& state) {
    fixtures::RecordingPlatform recorders;
    for (auto _ : state) {
        Catalogue catalogue;
        catalogue.gameRoot = carFolder().path();
        Platform platform = recorders.platform();
        Scan4Cars(catalogue, platform);
        benchmark::DoNotOptimize(catalogue.cars.data());
        recorders.progress.barWidths.clear();
        recorders.progress.names.clear();
    }
}
BENCHMARK(BM_CarScan)->Unit(benchmark::kMillisecond);

fixtures::RecordingPlatform windowRecorders;
std::unique_ptr<ui::TForm1> window; // ends before the application does

// A started main window on the 2048 cars, sorted by class and model.
ui::TForm1& carWindow() {
    if (!window) {
        window = std::make_unique<ui::TForm1>(windowRecorders.platform(), carFolder().path());
        window->FormCreateAction_Scan();
        window->PageControl1->setCurrentIndex(0);
        window->CBSort->setChecked(true);
        window->CBSortClick();
        window->CLBox1->setCurrentRow(kCars / 2);
    }
    return *window;
}

void BM_CLBox1ClickCheck(benchmark::State& state) {
    ui::TForm1& form = carWindow();
    for (auto _ : state) {
        form.CLBox1ClickCheck();
    }
}
BENCHMARK(BM_CLBox1ClickCheck)->Unit(benchmark::kMillisecond);

void BM_RefreshCarListSorted(benchmark::State& state) {
    ui::TForm1& form = carWindow();
    for (auto _ : state) {
        form.RefreshCarList();
    }
}
BENCHMARK(BM_RefreshCarListSorted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
