#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::fixtures {

// A track information file from its raw pieces: an 8-byte header and sections of chunk
// payloads. Bytes that are not examined get non-zero filler.
using Section = std::vector<std::string>;
std::string trackInfoFile(const std::string& header, const std::vector<Section>& sections);

struct TrackSpec {
    std::string name;
    std::uint8_t stage = 0;
    std::uint8_t column6 = 0;
    std::uint8_t column7 = 0;
    std::uint16_t column8 = 0;
    float lengthKm = 0;
    std::uint8_t checkpoint = 0;
    std::string picturePath{};
    std::uint8_t pavement = 1;
    std::uint8_t terrain = 2;
    std::uint8_t offRoad = 0;
};

struct ScenerySpec {
    std::string engineName;
    std::string title;
    std::vector<TrackSpec> tracks{};
    std::string author{};
    std::string converter{};
    std::string releaseNotes{};
    std::uint16_t column4 = 0;
    std::string bgPicturePath{};
    std::string olPicturePath{};
    std::string flPicturePath{};
    std::string ldPicturePath{};
};

// A complete, well-formed track information file for the scenery.
std::string trackInfoFile(const ScenerySpec& scenery);

std::string littleEndianWord(std::uint16_t value);

} // namespace zelk::fixtures
