#pragma once

#include <string>

namespace zelk::sample {

// Writes a complete, plausible game folder into gameRoot (created if missing): installed and
// parked add-on cars, sceneries (two of them registered with the front end), the front-end
// database and script, three player profiles and placeholders for the game's programs.
void writeSampleGame(const std::string& gameRoot);

} // namespace zelk::sample
