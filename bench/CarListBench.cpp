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
constexpr int kSceneries = 256;
constexpr int kTracksEach = 20;

// One game folder for the whole run: 2048 cars, a quarter of them parked, many sharing their
// class so that list texts repeat the way real collections do; 256 sceneries of 20 tracks.
const fixtures::TempDir& carFolder() {
    static const auto game = [] {
        auto dir = std::make_unique<fixtures::TempDir>();
        std::vector<fixtures::ScenerySpec> registered;
        for (int s = 0; s < kSceneries; ++s) {
            fixtures::ScenerySpec scenery{
                "scn" + std::to_string(s), "Scenery " + std::to_string(s) + " Valley", {}};
            for (int t = 0; t < kTracksEach; ++t) {
                scenery.tracks.push_back({"Stage " + std::to_string(t)});
            }
            fixtures::writeScenery(dir->path(), "Scenery" + std::to_string(s), scenery);
            if (s % 2 == 0) {
                registered.push_back(scenery);
            }
        }
        fixtures::writeFrontEnd(dir->path(), registered);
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

// One keystroke in a filter box, up to the list laid out and painted again: the text grows by a
// letter through typed, then empties, as a player types a name and clears it again.
void typeIntoFilter(benchmark::State& state, ui::FilterBox* box, const QString& typed) {
    box->window()->show();
    QApplication::processEvents();
    qsizetype length = 0;
    for (auto _ : state) {
        length = (length + 1) % (typed.size() + 1);
        box->setText(typed.left(length));
        box->window()->repaint();
        QApplication::processEvents();
    }
    box->clear();
    box->window()->hide();
}

void BM_CarFilterKeystroke(benchmark::State& state) {
    typeIntoFilter(state, carWindow().CarFilter, "make1 gt model 4");
}
BENCHMARK(BM_CarFilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_SceneryFilterKeystroke(benchmark::State& state) {
    carWindow().PageControl1->setCurrentIndex(1);
    typeIntoFilter(state, carWindow().SceneryFilter, "valley 12");
    carWindow().PageControl1->setCurrentIndex(0);
}
BENCHMARK(BM_SceneryFilterKeystroke)->Unit(benchmark::kMillisecond);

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
