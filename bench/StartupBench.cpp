// The whole start-up scan of a large game (2048 cars, a quarter parked; 256 sceneries of 20
// tracks, half of them registered; 32 profiles), beside the bare I/O of the same scan in the
// same iteration: the same folders listed and the same files read once with plain POSIX calls.
// Counters: bare_ms, scan_ms and their ratio.
#include "BenchGame.h"
#include "qxm/ScanReport.h"
#include "support/LargeGame.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace zelk;

bench::BenchGame& largeGame() {
    return bench::benchGame(
        [](Catalogue& catalogue) { fixtures::writeLargeGame(catalogue.gameRoot); });
}

// What the scan cannot do without: list the four folders, read each file it reads once, and
// see that each profile folder has its career file.
std::size_t bareIo(const std::string& root) {
    static std::vector<char> buffer(1 << 16);
    std::size_t bytes = 0;
    const auto readWhole = [&bytes](const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t got = 1; fd >= 0 && got > 0;) {
            got = ::read(fd, buffer.data(), buffer.size());
            bytes += got > 0 ? static_cast<std::size_t>(got) : 0;
        }
        ::close(fd);
    };
    const auto listed = [](const std::string& folder) {
        std::vector<std::string> entries;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                if (entry->d_type == DT_DIR && entry->d_name[0] != '.') {
                    entries.emplace_back(entry->d_name);
                }
            }
            ::closedir(dir);
        }
        return entries;
    };
    readWhole(root + "/rumm.ini");
    const std::string cars = root + "/QX-EditCars";
    for (const std::string& folder : {cars, cars + "/bak"}) {
        for (const std::string& car : listed(folder)) {
            readWhole(folder + "/" + car + "/EditCar.car");
        }
    }
    const std::string tracks = root + "/QX-EditTracks";
    for (const std::string& scenery : listed(tracks)) {
        readWhole(tracks + "/" + scenery + "/EditTrack.sci");
    }
    readWhole(root + "/FrontEnd/QX.ds");
    const std::string profiles = root + "/QX-SavesSinglePM";
    for (const std::string& profile : listed(profiles)) {
        struct stat info {};
        bytes += ::stat((profiles + "/" + profile + "/Career.qxc").c_str(), &info) == 0 ? 1 : 0;
    }
    return bytes;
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
        benchmark::DoNotOptimize(bareIo(root));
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
