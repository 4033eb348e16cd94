// The window's start on a game of 2048 and of 20000 cars, up to its lists filled and the window
// painted, beside what qxm scan --json does on the same folder (the start-up and its report),
// both in each iteration so that both see the same disk cache and machine load. Counters:
// qxm_scan_ms, window_ms and their ratio.
#include "FloorTiming.h"
#include "LargeGames.h"
#include "qxm/ScanReport.h"
#include "support/Recorders.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zelk;

void qxmScanJson(const std::string& root) {
    static FILE* const nowhere = std::fopen("/dev/null", "w");
    FileSystem files;
    qxm::writeScanReportJson(qxm::HeadlessStart(root, files), [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), nowhere);
    });
}

void openWindow(const std::string& root) {
    fixtures::RecordingPlatform recorders;
    ui::TForm1 window(recorders.platform(), root);
    window.FormCreateAction_Scan();
    window.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.CLBox1->count());
}

void BM_WindowStartAgainstQxmScan(benchmark::State& state) {
    const std::string& root = bench::largeGameOf(static_cast<int>(state.range(0))).path();
    qxmScanJson(root); // each finds the folder in the disk's cache
    openWindow(root);
    bench::FloorTiming timing(state, "qxm_scan", "window");
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        qxmScanJson(root);
        const auto middle = bench::Clock::now();
        openWindow(root);
        timing.add(middle - start, bench::Clock::now() - middle);
    }
}
BENCHMARK(BM_WindowStartAgainstQxmScan)
    ->Arg(2048)
    ->Arg(20000)
    ->MinTime(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
