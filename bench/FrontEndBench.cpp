// The front-end rewrite for 256 ticked sceneries of 20 tracks, beside the bare cost of its I/O.
#include "BenchGame.h"
#include "frontend/SaveQXdsFrontEnd.h"
#include "platform/StagedFile.h"
#include "support/GameFolderBuilder.h"
#include "support/Recorders.h"

#include <benchmark/benchmark.h>
#include <tuple>

namespace {

using namespace zelk;

constexpr int kSceneries = 256;
constexpr int kTracksEach = 20;

// A game whose backups exist already, as after the first save, and a catalogue ticking all.
bench::BenchGame& frontEndGame() {
    // The lambda's type gives benchGame its own static game, so both benchmarks here share one
    // folder and one catalogue, whichever runs first.
    return bench::benchGame([](Catalogue& catalogue) {
        fixtures::writeFrontEnd(catalogue.gameRoot, {});
        const std::string frontEnd = catalogue.gameRoot + "/FrontEnd";
        // The backups are copies of the front end just written with no sceneries.
        // BM_FrontEndBareIo opens them by these names, so they must exist before it runs.
        fixtures::writeFile(frontEnd + "/QX.orig", fixtures::readFile(frontEnd + "/QX.ds"));
        fixtures::writeFile(frontEnd + "/runtime.orig",
                            fixtures::readFile(frontEnd + "/runtime.fxp"));
        for (int i = 0; i < kSceneries; ++i) {
            SceneryEntry& scenery = catalogue.sceneries.emplace_back();
            scenery.folderName = "Scenery" + std::to_string(i);
            scenery.engineName = "engine" + std::to_string(i);
            scenery.title = "Scenery number " + std::to_string(i);
            scenery.bgPicturePath = "addons\\s" + std::to_string(i) + "\\bg.bmp";
            // All four pictures of a scenery share one path; for i = 3 it is addons\s3\bg.bmp.
            scenery.olPicturePath = scenery.flPicturePath = scenery.ldPicturePath =
                scenery.bgPicturePath;
            scenery.ticked = true;
            // Counting from 1 keeps each length above zero: 2.5 km for the first track, 50 km for
            // the twentieth.
            for (int t = 1; t <= kTracksEach; ++t) {
                TrackEntry& track = scenery.tracks.emplace_back();
                track.name = "Track " + std::to_string(t);
                track.lengthKm = 2.5 * t;
                track.picturePath = "addons\\tracks\\t" + std::to_string(t) + ".bmp";
            }
        }
    });
}

// Each iteration rewrites the same folder from the same catalogue; making the game stays outside
// the timed loop.
void BM_SaveQXdsFrontEnd(benchmark::State& state) {
    bench::BenchGame& game = frontEndGame();
    fixtures::RecordingPlatform recorders;
    for (auto _ : state) {
        SaveQXdsFrontEnd(game.catalogue, recorders.files, recorders.dialogs,
                         frontEndFiles(recorders.files, game.catalogue.gameRoot));
    }
}
BENCHMARK(BM_SaveQXdsFrontEnd)->Unit(benchmark::kMillisecond);

// Reading both backups whole and writing as many bytes as the rewrite gives, each file staged,
// synced and renamed into place as the rewrite does: the least any safe rewrite costs.
void BM_FrontEndBareIo(benchmark::State& state) {
    bench::BenchGame& game = frontEndGame();
    fixtures::RecordingPlatform recorders;
    // One untimed rewrite first, so that the sizes read below are those of its output even when
    // this benchmark runs alone.
    SaveQXdsFrontEnd(game.catalogue, recorders.files, recorders.dialogs,
                     frontEndFiles(recorders.files, game.catalogue.gameRoot));
    const std::string frontEnd = game.dir / "FrontEnd";
    const std::size_t databaseBytes = fixtures::readFile(frontEnd + "/QX.ds").size();
    const std::size_t scriptBytes = fixtures::readFile(frontEnd + "/runtime.fxp").size();
    FileSystem& files = recorders.files;
    for (auto _ : state) {
        // Each row holds a backup to read, a file to write and the byte count to write. The
        // targets have names of their own, so the real front-end files stay as the rewrite left
        // them.
        for (const auto& [backup, target, bytes] :
             {std::tuple{"/QX.orig", "/bare.ds", databaseBytes},
              std::tuple{"/runtime.orig", "/bare.fxp", scriptBytes}}) {
            // Asks for 1 MiB beyond the output's size, which leaves room for a backup longer than
            // the output.
            std::string content = files.openRead(frontEnd + backup).readSome(bytes + (1 << 20));
            // Cuts the content or pads it with zero bytes to the exact output size; here only the
            // amount written matters, not what it says.
            content.resize(bytes);
            StagedFile staged(files, frontEnd + target + ".new", frontEnd + target);
            staged.output().write(content);
            staged.commit();
        }
    }
}
BENCHMARK(BM_FrontEndBareIo)->Unit(benchmark::kMillisecond);

} // namespace
