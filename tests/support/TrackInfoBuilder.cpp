/*
 * Builds the bytes of track information files for tests. The overload for a ScenerySpec arranges
 * its fields into three sections of payloads and passes them to the raw overload, which adds
 * markers, counts and lengths. Counts and lengths in that frame are big-endian, while the numbers
 * inside the payloads are little-endian, so the two word helpers are not interchangeable.
 */
#include "support/TrackInfoBuilder.h"

#include <bit>
#include <stdexcept>

namespace zelk::fixtures {
namespace {

// Throws instead of cutting a count or length that is too large: 0x1234 becomes 12 34, while
// 0x10000 is refused.
std::string bigEndianWord(std::size_t value) {
    if (value > 0xFFFF) {
        throw std::invalid_argument("does not fit 16 bits");
    }
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

template <typename Field>
std::string trackBytes(const ScenerySpec& scenery, Field TrackSpec::*field) {
    std::string payload;
    for (const TrackSpec& track : scenery.tracks) {
        payload += static_cast<char>(track.*field);
    }
    return payload;
}

// The zero byte also follows the last text and an empty one: the name A and then an empty name
// give A, 0, 0, so later tracks keep their place.
std::string trackTexts(const ScenerySpec& scenery, std::string TrackSpec::*field) {
    std::string payload;
    for (const TrackSpec& track : scenery.tracks) {
        payload += track.*field;
        payload += '\0';
    }
    return payload;
}

} // namespace

std::string littleEndianWord(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string trackInfoFile(const std::string& header, const std::vector<Section>& sections) {
    std::string out = header;
    for (const Section& section : sections) {
        out += "\x51\x58" + bigEndianWord(section.size());
        for (const std::string& payload : section) {
            out += "CHNK\x07\x09\x11\x13\x17\x1D" + bigEndianWord(payload.size()) + payload;
        }
    }
    return out;
}

std::string trackInfoFile(const ScenerySpec& scenery) {
    std::string lengths, column8;
    for (const TrackSpec& track : scenery.tracks) {
        // Shifting the bits puts the low byte first on any host: 1.0 is 0x3F800000 and becomes 00
        // 00 80 3F.
        const auto bits = std::bit_cast<std::uint32_t>(track.lengthKm);
        for (int i = 0; i < 4; ++i) {
            lengths += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        column8 += littleEndianWord(track.column8);
    }
    // The first payload states its length because a string made from the pointer alone would end
    // before the zero byte.
    const Section scenerySection = {
        std::string("\x01\x00", 2),
        scenery.engineName,
        scenery.bgPicturePath,
        littleEndianWord(scenery.column4),
        scenery.title,
        scenery.olPicturePath,
        scenery.flPicturePath,
        littleEndianWord(static_cast<std::uint16_t>(scenery.tracks.size())),
        scenery.ldPicturePath};
    // The chunk frame carries no column name, so a payload is known by its place, and columns
    // without a TrackSpec field still need their filler text.
    const Section trackSection = {"id",
                                  "scenery",
                                  "position",
                                  trackTexts(scenery, &TrackSpec::name),
                                  trackBytes(scenery, &TrackSpec::stage),
                                  trackBytes(scenery, &TrackSpec::column6),
                                  trackBytes(scenery, &TrackSpec::column7),
                                  column8,
                                  "previous",
                                  lengths,
                                  "rounded",
                                  trackBytes(scenery, &TrackSpec::checkpoint),
                                  trackTexts(scenery, &TrackSpec::picturePath),
                                  trackBytes(scenery, &TrackSpec::pavement),
                                  trackBytes(scenery, &TrackSpec::terrain),
                                  trackBytes(scenery, &TrackSpec::offRoad)};
    const Section credits = {scenery.author, scenery.converter, scenery.releaseNotes};
    return trackInfoFile("QXTRKV1\x01", {scenerySection, trackSection, credits});
}

} // namespace zelk::fixtures
