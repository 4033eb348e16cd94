// Installing one archive of 2048 cars (4096 files) into a game folder, beside its floor in the
// same iteration: the archive unpacked with libarchive and plain POSIX calls, then one sync(), as
// `bsdtar -xf` followed by `sync` does. Counters: floor_ms, install_ms and their ratio.
#include "install/AddonInstall.h"
#include "support/ArchiveBuilder.h"
#include "support/TempDir.h"

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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

// The floor: every entry written where the archive names it, folders made as met, one sync().
void unpackBare(const std::string& archivePath, const std::string& into) {
    archive* reader = archive_read_new();
    archive_read_support_format_all(reader);
    archive_read_support_filter_all(reader);
    if (archive_read_open_filename(reader, archivePath.c_str(), 65536) != ARCHIVE_OK) {
        throw std::runtime_error("cannot open the archive");
    }
    static std::vector<char> block(65536);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
        const std::string path = into + "/" + archive_entry_pathname(entry);
        for (std::size_t slash = path.find('/', into.size() + 1); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            ::mkdir(path.substr(0, slash).c_str(), 0777); // EEXIST for all but the first
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        for (la_ssize_t got = 1; fd >= 0 && got > 0;) {
            got = archive_read_data(reader, block.data(), block.size());
            if (got > 0 && ::write(fd, block.data(), static_cast<std::size_t>(got)) != got) {
                throw std::runtime_error("cannot write " + path);
            }
        }
        ::close(fd);
    }
    archive_read_free(reader);
    ::sync();
}

void BM_InstallTwoThousandCarsAgainstUnpackAndSync(benchmark::State& state) {
    const std::string& archive = carsArchive();
    using Clock = std::chrono::steady_clock;
    Clock::duration floor{};
    Clock::duration install{};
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
        const auto start = Clock::now();
        unpackBare(archive, bare->path());
        const auto middle = Clock::now();
        InstallPlan plan = planInstall(files, game->path(), {archive});
        installPlanned(plan, files, game->path());
        const auto end = Clock::now();
        if (!plan.everythingInstalls()) {
            state.SkipWithError("the install did not complete");
        }
        floor += middle - start;
        install += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - middle).count());
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["floor_ms"] = ms(floor);
    state.counters["install_ms"] = ms(install);
    state.counters["ratio"] = ms(install) / ms(floor);
}
BENCHMARK(BM_InstallTwoThousandCarsAgainstUnpackAndSync)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
