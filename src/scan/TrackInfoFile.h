#pragma once

#include "catalogue/SceneryEntry.h"
#include "platform/FileSystem.h"

#include <array>
#include <string>

namespace zelk {

inline constexpr std::array<const char*, 13> PavementNames = {
    "Tarmac",          "Tarmac/Gravel", "Tarmac/Sand", "Tarmac/Grass", "Tarmac/Snow",
    "Tarmac/Concrete", "Sand",          "Sand/Gravel", "Sand/Grass",   "Gravel",
    "Grass",           "Snow",          "Concrete"};
inline constexpr std::array<const char*, 7> TerrainNames = {
    "Off the Road", "Flat", "Rolling", "Ondulating", "Hilly", "Mountainous", "Terrain"};

// Reads the track information file at path into scenery. A file without the "QXTRKV1" magic
// changes nothing. Any track count and payload length are taken as they stand; a numeric track
// value whose payload is too short keeps its previous value. Throws IoError for a file that
// ends before its headers say; what was read until then stays stored.
void LoadInfos(FileSystem& files, const std::string& path, SceneryEntry& scenery);
void LoadInfos(InputFile& input, SceneryEntry& scenery);

} // namespace zelk
