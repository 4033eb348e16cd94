// The commands as players run them, each a whole process, beside a floor process started in the
// same iteration (the floor program, see Floors.h), so that both see the same disk cache
// and machine load. A command's own work is its process less a qxm that does nothing (qxm scan
// of a folder that is no game, which stops at once), and the floor's is the floor process less
// one that does nothing; work_ratio sets the two against each other:
// - qxm scan --json of a large game (2048 cars, and 20000), against listing and reading each
//   file the scan reads once;
// - qxm save of such a game with every third car moved, every second scenery flipped and every
//   profile ticked, against the scan's floor (the save starts with the start-up) and then what a
//   save that can be undone and completed cannot do without: the journal written and synced, a
//   second link to each file it replaces and a small record, synced, each rewritten file
//   written, synced and renamed once, each car folder moved with one rename, each folder that
//   changed synced once, and the journal removed. save_work_ratio sets the save less qxm scan
//   --json against that floor less the scan's;
// - qxm install of one zip of 2000 car folders into a game without cars, against `bsdtar -xf`
//   of it and one sync; its peak memory also into games of 2048 and of 20000 cars
//   (qxm_peak_mb_2048, qxm_peak_mb_20000).
// Counters: floor_ms, qxm_ms, the two idle processes (floor_idle_ms, qxm_idle_ms), ratio (the
// processes as they are), work_ratio, and the peak memory of the qxm process (qxm_peak_mb); for
// the scan also qtcore_floor_ms, the scan's floor as a program that loads Qt Core and makes its
// application object, as qxm does before anything else.
#include "FloorTiming.h"
#include "LargeGames.h"
#include "support/ArchiveBuilder.h"
#include "support/LargeGame.h"
#include "support/TempDir.h"

#include <array>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace zelk;
using bench::Clock;

// Runs the program to its end, its output thrown away; gives how long it took.
Clock::duration runProcess(const std::vector<std::string>& arguments, int expectedStatus = 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) {
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    }
    return end - start;
}

double milliseconds(Clock::duration total, benchmark::State& state) {
    return std::chrono::duration<double, std::milli>(total).count() /
           static_cast<double>(state.iterations());
}

enum class Order { FloorFirst, CommandFirst };

// Times the floor and the command, each a process, and a floor and a qxm that do nothing, in
// each iteration, and reports them, the command's own work against the floor's, and the
// command's peak memory.
class AgainstFloor {
public:
    explicit AgainstFloor(benchmark::State& state) : state_(state) {}
    AgainstFloor(const AgainstFloor&) = delete;
    AgainstFloor& operator=(const AgainstFloor&) = delete;

    void run(std::vector<std::string> floor, const std::vector<std::string>& qxm,
             Order order = Order::FloorFirst) {
        floor.insert(floor.begin(), FLOOR_PATH);
        floorIdle_ += runProcess({FLOOR_PATH, "idle"});
        qxmIdle_ += runProcess({QXM_PATH, "scan", "--json", "--game", noGame_.path()}, 2);
        if (order == Order::FloorFirst) {
            floor_ += runProcess(floor);
        }
        const Clock::duration work = runProcess(qxm);
        if (order == Order::CommandFirst) {
            floor_ += runProcess(floor);
        }
        qxm_ += work;
        state_.SetIterationTime(std::chrono::duration<double>(work).count());
    }

    // Runs the command once more, outside the timing, started by the small floor program so
    // that its peak memory is its own, not this program's.
    void measurePeak(std::vector<std::string> qxm, const std::string& counter = "qxm_peak_mb") {
        const fixtures::TempDir folder(fixtures::Disk::Local);
        const std::string out = folder / "peak";
        qxm.insert(qxm.begin(), {FLOOR_PATH, "measure", out});
        runProcess(qxm);
        state_.counters[counter] = std::stod(fixtures::readFile(out)) / 1024;
    }

    // The processes, in milliseconds an iteration.
    double qxmTotal() const { return milliseconds(qxm_, state_); }
    double floorTotal() const { return milliseconds(floor_, state_); }
    // Their own work, each less its idle process.
    double qxmWork() const { return milliseconds(qxm_ - qxmIdle_, state_); }
    double floorWork() const { return milliseconds(floor_ - floorIdle_, state_); }

    ~AgainstFloor() {
        state_.counters["floor_ms"] = floorTotal();
        state_.counters["qxm_ms"] = qxmTotal();
        state_.counters["floor_idle_ms"] = milliseconds(floorIdle_, state_);
        state_.counters["qxm_idle_ms"] = milliseconds(qxmIdle_, state_);
        state_.counters["ratio"] = qxmTotal() / floorTotal();
        state_.counters["work_ratio"] = qxmWork() / floorWork();
    }

private:
    benchmark::State& state_;
    const fixtures::TempDir noGame_{fixtures::Disk::Local};
    Clock::duration floor_{};
    Clock::duration qxm_{};
    Clock::duration floorIdle_{};
    Clock::duration qxmIdle_{};
};

void BM_QxmScanProcessAgainstFloor(benchmark::State& state) {
    const std::string root = bench::largeGameOf(static_cast<int>(state.range(0))).path();
    AgainstFloor measured(state);
    const std::vector<std::string> scan = {QXM_PATH, "scan", "--json", "--game", root};
    const std::vector<std::string> qtCoreFloor = {FLOOR_QTCORE_PATH, "scan", root};
    runProcess({FLOOR_PATH, "scan", root}); // each finds the folder in the disk's cache
    runProcess(qtCoreFloor);
    runProcess(scan);
    Clock::duration withQtCore{};
    for (auto _ : state) {
        measured.run({"scan", root}, scan);
        withQtCore += runProcess(qtCoreFloor);
    }
    measured.measurePeak(scan);
    // What the floor takes as a program on Qt Core, as qxm is: qxm_ms over this is what is left
    // of the ratio for the scan itself once that start is paid.
    state.counters["qtcore_floor_ms"] = milliseconds(withQtCore, state);
}
BENCHMARK(BM_QxmScanProcessAgainstFloor)
    ->Arg(2048)
    ->Arg(20000)
    ->MinTime(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The changes of one save and of the save that takes them back, and the floor's work for each.
struct SaveRound {
    std::string changes;
    std::string floorList;
};

std::array<SaveRound, 2> saveRounds(const std::string& root, const std::string& into,
                                    const fixtures::LargeGameSize& size) {
    std::array<SaveRound, 2> rounds;
    for (std::size_t round = 0; round < 2; ++round) {
        const bool there = round == 0;
        std::string cars;
        std::string floor =
            root + "/FrontEnd/QX.ds\n" + root + "/FrontEnd/runtime.fxp\n" + root + "/rumm.ini\n";
        for (int i = 0; i < size.cars; i += 3) {
            const bool parkedAtFirst = i % 4 == 3;
            const bool installedNow = there ? !parkedAtFirst : parkedAtFirst;
            const std::string folder = "Car" + std::to_string(i);
            cars += std::string(cars.empty() ? "" : ",") + "\"" + folder +
                    "\": " + (installedNow ? "false" : "true");
            const std::string installed = root + "/QX-EditCars/" + folder;
            const std::string parked = root + "/QX-EditCars/bak/" + folder;
            floor += "move " + (installedNow ? installed : parked) + "\t" +
                     (installedNow ? parked : installed) + "\n";
        }
        std::string sceneries;
        for (int s = 1; s < size.sceneries; s += 2) {
            sceneries += std::string(sceneries.empty() ? "" : ",") + "\"Scenery" +
                         std::to_string(s) + "\": " + (there ? "true" : "false");
        }
        std::string profiles;
        for (int p = 0; p < size.profiles; ++p) {
            const std::string folder = "Player" + std::to_string(p);
            profiles += std::string(profiles.empty() ? "" : ",") + "\"" + folder + "\": true";
            floor += root + "/QX-SavesSinglePM/" + folder + "/Career.qxc\n" + root +
                     "/QX-SavesSinglePM/" + folder + "/Profile.qxp\n";
        }
        rounds[round].changes = into + "/changes" + std::to_string(round) + ".json";
        fixtures::writeFile(rounds[round].changes, "{\"cars\": {" + cars + "}, \"sceneries\": {" +
                                                       sceneries + "}, \"profiles\": {" + profiles +
                                                       "}}");
        rounds[round].floorList = into + "/floor" + std::to_string(round) + ".txt";
        fixtures::writeFile(rounds[round].floorList, floor);
    }
    return rounds;
}

void BM_QxmSaveProcessAgainstFloor(benchmark::State& state) {
    const fixtures::TempDir game;
    const fixtures::TempDir lists(fixtures::Disk::Local);
    fixtures::LargeGameSize size;
    size.cars = static_cast<int>(state.range(0));
    fixtures::writeLargeGame(game.path(), size);
    const std::array<SaveRound, 2> rounds = saveRounds(game.path(), lists.path(), size);
    const auto save = [&](const SaveRound& round) {
        return std::vector<std::string>{QXM_PATH,    "save",      "--game",
                                        game.path(), "--changes", round.changes};
    };
    const std::vector<std::string> scan = {QXM_PATH, "scan", "--json", "--game", game.path()};
    AgainstFloor measured(state);
    // The first save keeps the front end's first-run backups, which no later save writes.
    runProcess(save(rounds[0]));
    measured.measurePeak(save(rounds[1]));
    Clock::duration floorScans{};
    Clock::duration qxmScans{};
    bool floorFirst = true;
    for (auto _ : state) {
        floorScans += runProcess({FLOOR_PATH, "scan", game.path()});
        qxmScans += runProcess(scan);
        // One makes the first round's moves and the other takes them back, the floor first in
        // one iteration and the save in the next, so that each finds the folder as it expects
        // and both move the cars each way as often.
        const SaveRound& floorRound = rounds[floorFirst ? 0 : 1];
        const SaveRound& saveRound = rounds[floorFirst ? 1 : 0];
        measured.run({"save", game.path(), floorRound.floorList}, save(saveRound),
                     floorFirst ? Order::FloorFirst : Order::CommandFirst);
        floorFirst = !floorFirst;
    }
    // The save's own work: less the scan it starts with, against the floor's less its own.
    state.counters["save_work_ratio"] = (measured.qxmTotal() - milliseconds(qxmScans, state)) /
                                        (measured.floorTotal() - milliseconds(floorScans, state));
}
BENCHMARK(BM_QxmSaveProcessAgainstFloor)
    ->Arg(2048)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);

void BM_QxmInstallProcessAgainstFloor(benchmark::State& state) {
    const fixtures::TempDir downloads(fixtures::Disk::Local);
    std::vector<fixtures::ArchiveItem> items;
    for (int i = 0; i < 2000; ++i) {
        const std::string car = "pack/Added" + std::to_string(i) + "/";
        items.push_back({car + "EditCar.car", std::string(600, static_cast<char>(i))});
        items.push_back({car + "skin.bmp", std::string(4096, static_cast<char>(i * 7))});
    }
    const std::string archive = downloads / "cars.zip";
    fixtures::writeArchive(archive, fixtures::ArchiveFormat::Zip, items);
    AgainstFloor measured(state);
    std::optional<fixtures::TempDir> game;
    std::optional<fixtures::TempDir> unpacked;
    for (auto _ : state) {
        game.reset(); // the last round's folders go, with a sync, before the timing
        unpacked.reset();
        game.emplace();
        unpacked.emplace();
        fixtures::writeLargeGame(game->path(), {0, 0, 0, 0});
        fixtures::makeDirectories(*game / "QX-EditCars/bak");
        ::sync();
        measured.run({"install", archive, unpacked->path()},
                     {QXM_PATH, "install", "--game", game->path(), archive});
    }
    game.emplace();
    fixtures::writeLargeGame(game->path(), {0, 0, 0, 0});
    fixtures::makeDirectories(*game / "QX-EditCars/bak");
    measured.measurePeak({QXM_PATH, "install", "--game", game->path(), archive});
    // The same install into large games, for its memory: the scan before it holds every car.
    for (const int cars : {2048, 20000}) {
        game.emplace();
        fixtures::LargeGameSize size;
        size.cars = cars;
        fixtures::writeLargeGame(game->path(), size);
        measured.measurePeak({QXM_PATH, "install", "--game", game->path(), archive},
                             "qxm_peak_mb_" + std::to_string(cars));
    }
}
BENCHMARK(BM_QxmInstallProcessAgainstFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
