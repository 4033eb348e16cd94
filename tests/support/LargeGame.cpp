/*
 * Fills a game folder with generated cars, sceneries and profiles, all derived from loop counters,
 * so the same sizes describe the same game. Sceneries are written one by one and the registered
 * ones collected, because writeFrontEnd takes them all at once; the settings file is likewise
 * gathered while the profiles are written and saved last.
 */
#include "support/LargeGame.h"

#include "catalogue/GameFolders.h"
#include "support/GameFolderBuilder.h"
#include "support/TempDir.h"

namespace zelk::fixtures {
namespace {

ScenerySpec largeScenery(int s, int tracks) {
    const std::string number = std::to_string(s);
    ScenerySpec scenery{"engine" + number, "Scenery " + number};
    scenery.author = "Author " + std::to_string(s % 17);
    scenery.releaseNotes = std::string(2000, 'n');
    scenery.bgPicturePath = "addons\\s" + number + "\\bg.bmp";
    for (int t = 0; t < tracks; ++t) {
        TrackSpec track{"Track " + std::to_string(t)};
        track.lengthKm = 2.5f + static_cast<float>(t);
        track.picturePath = "addons\\s" + number + "\\t" + std::to_string(t) + ".bmp";
        scenery.tracks.push_back(track);
    }
    return scenery;
}

} // namespace

void writeLargeGame(const std::string& gameRoot, const LargeGameSize& size) {
    for (int i = 0; i < size.cars; ++i) {
        // Makes repeat every 37 cars and model numbers every 500, so car names stay distinct up to
        // 18500 cars while class names are shared. Car 40 is "Make3 GT Model 40".
        const std::string make = "Make" + std::to_string(i % 37);
        writeCar(gameRoot, "Car" + std::to_string(i),
                 {make + " GT", make + " GT Model " + std::to_string(i % 500),
                  static_cast<std::uint16_t>(i % 300)},
                 i % 4 == 3);
    }
    std::vector<ScenerySpec> registered;
    for (int s = 0; s < size.sceneries; ++s) {
        const ScenerySpec scenery = largeScenery(s, size.tracksEach);
        writeScenery(gameRoot, "Scenery" + std::to_string(s), scenery);
        // Odd-numbered sceneries exist only as folders, unknown to the front end.
        if (s % 2 == 0) {
            registered.push_back(scenery);
        }
    }
    writeFrontEnd(gameRoot, registered);
    std::string settings = "[Profiles]\r\n";
    for (int p = 0; p < size.profiles; ++p) {
        const std::string folder = "Player" + std::to_string(p);
        writeProfile(gameRoot, folder);
        if (p % 2 == 0) {
            settings += folder + "\r\n";
        }
    }
    writeFile(gameRoot + "/" + names::kSettingsFile, settings + "\r\n");
}

} // namespace zelk::fixtures
