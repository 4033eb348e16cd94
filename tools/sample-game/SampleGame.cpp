/*
 * Fills a folder with made-up cars, sceneries, profiles and launchers from two fixed tables,
 * leaving the file formats to the fixtures functions. The tables carry a flag per entry, and
 * writeSampleGame turns those flags into the front-end list and the totals handed to each profile.
 * Cars and sceneries therefore have to be written before the front end and the profiles. The
 * add-ons for the download reuse the same track and scenery builders but touch neither front end
 * nor profiles.
 */
#include "sample-game/SampleGame.h"

#include "support/GameFolderBuilder.h"
#include "support/TempDir.h"

#include <filesystem>
#include <vector>

namespace zelk::sample {
namespace {

using fixtures::CarSpec;
using fixtures::ScenerySpec;
using fixtures::TrackSpec;

struct SampleCar {
    const char* folder;
    CarSpec car;
    bool parked;
};

// The table is built on the first call and shared afterwards, so callers get a reference that
// stays valid. Some entries overlap on purpose of variety: both Falcons have the same first text
// and the number 7, and 12 and 42 each occur on one parked and one unparked car. The folder names
// are all different, which keeps one car from landing on another.
const std::vector<SampleCar>& sampleCars() {
    static const std::vector<SampleCar> cars = {
        {"Falcon_GT", {"Falcon GT", "Falcon GT Sport 2003", 7}, false},
        {"Falcon_GTR", {"Falcon GT", "Falcon GTR Evo", 7}, false},
        {"Vento_R5", {"Vento R5", "Vento R5 Turbo", 12}, false},
        {"Kestrel_Rally", {"Kestrel", "Kestrel Rally WRC", 3}, false},
        {"Aurora_S", {"Aurora", "Aurora S Coupe", 42}, false},
        {"Bergmann_400", {"Bergmann", "Bergmann 400 CS", 105}, false},
        {"Tundra_4x4", {"Tundra Trucks", "Tundra 4x4 Baja", 210}, false},
        {"Mistral_Spider", {"Mistral", "Mistral Spider 1967", 1234}, false},
        {"Corsaire_V6", {"Corsaire", "Corsaire V6 Le Mans", 18}, true},
        {"Nimbus_Cup", {"Nimbus", "Nimbus Cup Racer", 12}, true},
        {"Orca_Hybrid", {"Orca", "Orca Hybrid GT", 42}, true},
        {"Saltflat_Streamliner", {"Saltflat", "Saltflat Streamliner", 999}, true},
    };
    return cars;
}

// Leaving out the last two arguments gives 0 for both. The three numbers after the length are all
// std::uint8_t, so swapping them compiles without complaint.
TrackSpec track(const char* name, float km, std::uint8_t stage, std::uint8_t pavement,
                std::uint8_t terrain, std::uint8_t offRoad = 0, std::uint8_t checkpoint = 0) {
    TrackSpec built{name};
    built.lengthKm = km;
    built.stage = stage;
    built.pavement = pavement;
    built.terrain = terrain;
    built.offRoad = offRoad;
    built.checkpoint = checkpoint;
    // Hundredths of a kilometre with any remaining fraction cut off, not rounded: 12.5 gives 1250.
    // The result must fit 16 bits, so km has to stay below 655.36.
    built.column8 = static_cast<std::uint16_t>(km * 100);
    built.picturePath = std::string("tracks\\") + name + ".bmp";
    return built;
}

// Takes the tracks by value so that they can be moved into the result. The engine text, not the
// folder name in the table, forms the picture paths: AlpineRidge is built with "alps2" and gets
// "addons\alps2\bg.bmp".
ScenerySpec scenery(const char* engine, const char* title, std::vector<TrackSpec> tracks,
                    const char* author, const char* notes) {
    ScenerySpec built{engine, title, std::move(tracks)};
    built.author = author;
    built.converter = "ZELK Track Converter 2.1";
    built.releaseNotes = notes;
    built.column4 = 3;
    const std::string base = std::string("addons\\") + engine + "\\";
    built.bgPicturePath = base + "bg.bmp";
    built.olPicturePath = base + "ol.bmp";
    built.flPicturePath = base + "fl.bmp";
    built.ldPicturePath = base + "ld.bmp";
    return built;
}

struct SampleScenery {
    const char* folder;
    ScenerySpec scenery;
    bool registered;
};

// Returns a fresh table on each call, so whatever must outlive it has to be copied out.
std::vector<SampleScenery> sampleSceneries() {
    return {
        {"AlpineRidge",
         scenery("alps2", "Alpine Pass",
                 {track("Col du Nord", 12.5f, 1, 2, 6), track("Glacier Sprint", 7.0f, 1, 5, 5),
                  track("Village Loop", 2.25f, 0, 1, 3, 0, 1)},
                 "M. Keller",
                 "Alpine Pass 1.1\r\nThree tracks through the northern passes.\r\nSnow on the "
                 "glacier stage."),
         true},
        {"CoastalRun",
         scenery("coast", "Coastal Run",
                 {track("Harbour Dash", 3.4f, 0, 6, 2), track("Cliff Road", 9.8f, 1, 1, 4)},
                 "S. Moreau", "Coastal Run\r\nTwo tracks along the sea."),
         false},
        {"DesertDunes",
         scenery("dunes", "Desert Dunes",
                 {track("Oasis", 21.3f, 1, 7, 3, 1), track("Canyon", 14.1f, 1, 8, 5, 1),
                  track("Salt Pan", 5.5f, 0, 9, 2, 1, 1), track("Mirage", 2.35f, 0, 10, 2, 1)},
                 "R. Haddad", "Desert Dunes 2.0\r\nFour off-road tracks."),
         true},
        {"ForestStages",
         scenery("forest", "Forest Stages",
                 {track("Pine Hill", 8.8f, 1, 10, 5, 0, 1), track("Lakeside", 6.2f, 1, 11, 3)},
                 "J. Virtanen", "Forest Stages\r\nGravel through the woods."),
         false},
        {"harbour_night",
         scenery("harbour", "Harbour at Night", {track("Docklands", 4.1f, 0, 13, 2)}, "L. Chen",
                 "Harbour at Night\r\nA short street circuit under lights."),
         false},
    };
}

} // namespace

void writeSampleGame(const std::string& gameRoot) {
    fixtures::makeDirectories(gameRoot);
    int installed = 0;
    for (const SampleCar& car : sampleCars()) {
        fixtures::writeCar(gameRoot, car.folder, car.car, car.parked);
        // Parked cars are written but not counted, so the twelve entries give a total of 8.
        installed += car.parked ? 0 : 1;
    }

    std::vector<ScenerySpec> registered;
    int registeredTracks = 0;
    for (const SampleScenery& entry : sampleSceneries()) {
        // Every scenery gets its folder, whatever its flag; the flag decides just whether it also
        // reaches the front end and the track total.
        fixtures::writeScenery(gameRoot, entry.folder, entry.scenery);
        if (entry.registered) {
            // A copy, because the table being looped over is a temporary that is gone before
            // writeFrontEnd runs.
            registered.push_back(entry.scenery);
            registeredTracks += static_cast<int>(entry.scenery.tracks.size());
        }
    }
    fixtures::writeFrontEnd(gameRoot, registered);

    for (const char* profile : {"Anna", "Ben", "Chris"}) {
        // Both totals are complete by now: 8 cars, and 7 tracks from AlpineRidge's three and
        // DesertDunes's four.
        fixtures::writeProfile(gameRoot, profile, installed, registeredTracks);
    }
    fixtures::makeDirectories(gameRoot + "/QX-SavesSinglePM/Temp");

    // Small programs in place of the game's own, so that the launch buttons start something.
    for (const char* program : {"QX_Starter.exe", "QX_Multiplayer_Lounge.exe", "QX_Setup.exe"}) {
        const std::string path = gameRoot + "/" + program;
        fixtures::writeFile(path, std::string("#!/bin/sh\n# Stands in for the game's ") + program +
                                      " in this sample game folder.\necho \"" + program +
                                      " started in $(pwd)\"\n");
        // Adds the execute bits to whatever permissions the file already has, since a shell script
        // without them cannot be launched directly. A failure here throws, which ends the run with
        // the files so far left in place.
        std::filesystem::permissions(path,
                                     std::filesystem::perms::owner_exec |
                                         std::filesystem::perms::group_exec |
                                         std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
}

void writeSampleAddons(const std::string& folder) {
    fixtures::writeCar(folder, "Vireo_Turbo", {"Vireo", "Vireo Turbo 1988", 5});
    fixtures::writeScenery(folder, "desert_loop",
                           scenery("desert", "Desert Loop", {track("Dune Run", 6.4f, 1, 3, 4, 1)},
                                   "R. Amari", "Desert Loop\r\nSand and gravel."));
}

} // namespace zelk::sample
