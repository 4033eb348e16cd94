#pragma once

#include <string>

namespace zelk::sample {

// Writes a complete, plausible game folder into gameRoot (created if missing): installed and
// parked add-on cars, sceneries (two of them registered with the front end), the front-end
// database and script, three player profiles and placeholders for the game's programs.
void writeSampleGame(const std::string& gameRoot);

// Writes the add-ons of the sample download into folder as a game folder holds them: the car
// Vireo_Turbo in QX-EditCars and the scenery desert_loop in QX-EditTracks.
void writeSampleAddons(const std::string& folder);

} // namespace zelk::sample
