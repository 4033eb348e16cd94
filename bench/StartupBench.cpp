// The whole start-up scan of a large game (2048 cars, a quarter parked; 256 sceneries of 20
// tracks, half of them registered; 32 profiles), beside the bare I/O of the same scan in the
// same iteration: the same folders listed and the same files read once with plain POSIX calls.
// Counters: bare_ms, scan_ms and their ratio.
#include "BenchGame.h"
#include "Floors.h"
#include "qxm/ScanReport.h"
#include "support/LargeGame.h"

#include <benchmark/benchmark.h>
#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{};
    Clock::duration scan{};
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(bench::scanFloor(root));
        const auto middle = Clock::now();
        work(root);
        const auto end = Clock::now();
        bare += middle - start;
        scan += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["bare_ms"] = ms(bare);
    state.counters["scan_ms"] = ms(scan);
    state.counters["ratio"] = ms(scan) / ms(bare);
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
