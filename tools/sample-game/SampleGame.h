#pragma once

#include <string>

namespace zelk::sample {

// Writes a complete, plausible game folder into gameRoot (created if missing): installed and
// parked add-on cars, sceneries (two of them registered with the front end), the front-end
// database and script, three player profiles and placeholders for the game's programs.
void writeSampleGame(const std::string& gameRoot);

// Writes a zip as players download them, to try installing: a car one folder too deep, a
// scenery, and a readme that belongs to neither.
void writeSampleDownload(const std::string& archivePath);

} // namespace zelk::sample
