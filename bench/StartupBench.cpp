// The whole start-up scan of a large game (2048 cars, a quarter parked; 256 sceneries of 20
// tracks, half of them registered; 32 profiles), beside the bare I/O of the same scan in the
// same iteration: the same folders listed and the same files read once with plain POSIX calls.
// Counters: bare_ms, scan_ms and their ratio.
#include "BenchGame.h"
#include "FloorTiming.h"
#include "Floors.h"
#include "qxm/ScanReport.h"
#include "support/LargeGame.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zelk;

bench::BenchGame& largeGame() {
    return bench::benchGame(
        [](Catalogue& catalogue) { fixtures::writeLargeGame(catalogue.gameRoot); });
}

// Times work and the bare I/O alternately in each iteration, so that both see the same disk
// cache and machine load.
template <typename Work> void againstBareIo(benchmark::State& state, Work work) {
    const std::string& root = largeGame().catalogue.gameRoot;
    bench::FloorTiming timing(state, "bare", "scan");
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        benchmark::DoNotOptimize(bench::scanFloor(root));
        const auto middle = bench::Clock::now();
        work(root);
        timing.add(middle - start, bench::Clock::now() - middle);
    }
}

// The start-up as qxm runs it: every step, no window.
void BM_StartupScanAgainstBareIo(benchmark::State& state) {
    againstBareIo(state, [](const std::string& root) {
        FileSystem files;
        const qxm::HeadlessStart start(root, files);
        benchmark::DoNotOptimize(start.catalogue.cars.data());
    });
}
BENCHMARK(BM_StartupScanAgainstBareIo)->UseManualTime()->Unit(benchmark::kMillisecond);

// What qxm scan --json does: the scan and its report, written out.
void BM_QxmScanJsonAgainstBareIo(benchmark::State& state) {
    againstBareIo(state, [](const std::string& root) {
        static FILE* const nowhere = std::fopen("/dev/null", "w");
        FileSystem files;
        qxm::writeScanReportJson(qxm::HeadlessStart(root, files), [](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), nowhere);
        });
    });
}
BENCHMARK(BM_QxmScanJsonAgainstBareIo)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
