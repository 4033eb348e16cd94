#pragma once

#include "support/GameTableBuilder.h"
#include "support/TrackInfoBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::fixtures {

struct CarSpec {
    std::string className;
    std::string carName;
    std::uint16_t raceClass = 0;
};

// An EditCar.car with the class name, car name and race class in row 2 of their tables.
std::string carFile(const CarSpec& car);
// Writes gameRoot/QX-EditCars[/bak]/folder/EditCar.car.
void writeCar(const std::string& gameRoot, const std::string& folder, const CarSpec& car,
              bool parked = false);

// Writes gameRoot/QX-EditTracks/folder/EditTrack.sci.
void writeScenery(const std::string& gameRoot, const std::string& folder,
                  const ScenerySpec& scenery);

// The game's front-end database: 9 game sceneries in SceneryDB (column 2 "EngineName"), 120
// game tracks in TracksDB (23 columns), Texte with 1010 rows, and the registered add-ons.
std::string frontEndDatabase(const std::vector<ScenerySpec>& registered);
// The front-end script with its start and resume markers.
std::string runtimeScript();
void writeFrontEnd(const std::string& gameRoot, const std::vector<ScenerySpec>& registered);

// A career file (CarsDB 128 + cars rows, TracksDB 120 + tracks rows) and a profile file.
std::string careerFile(int addOnCars, int addOnTracks);
std::string profileFile(int carTotal, int trackTotal);
void writeProfile(const std::string& gameRoot, const std::string& folder, int addOnCars = 0,
                  int addOnTracks = 0);
// A small game: the car Aurora installed, Vento parked, the scenery Hills (one track) registered;
// profiles are the caller's.
void writeSmallGame(const std::string& gameRoot);

} // namespace zelk::fixtures
