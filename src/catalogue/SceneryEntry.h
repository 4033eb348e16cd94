#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

struct TrackEntry {
    std::string name{};
    std::uint8_t stage = 0;
    std::uint8_t column6Value = 0;
    std::uint8_t column7Value = 0;
    std::uint16_t column8Value = 0;
    double lengthKm = 0.0;
    std::uint8_t checkpoint = 0;
    std::string picturePath{};
    std::uint8_t pavement = 0;
    std::uint8_t terrain = 0;
    std::uint8_t offRoad = 0;
};

struct SceneryEntry {
    std::string folderName{};
    std::string engineName{};
    std::string bgPicturePath{};
    std::uint16_t column4Value = 0;
    std::string title{};
    std::string olPicturePath{};
    std::string flPicturePath{};
    std::string ldPicturePath{};
    std::string author{};
    std::string converter{};
    std::string releaseNotes{};
    bool ticked = false;     // to be registered in the front-end database
    bool registered = false; // registered there as the folder was last read or saved
    bool toTrash = false;    // set aside: the next save unregisters it and moves it to the trash
    // Registered by an engine name it shares with other folders, with nothing to tell which of
    // them was meant: it was taken as the first of them.
    bool registrationGuessed = false;
    std::vector<TrackEntry> tracks{}; // as many as the file's track count says
    std::string readError{};          // why its track file could not be read; empty when it was

    int trackCount() const { return static_cast<int>(tracks.size()); }
    TrackEntry& track(int t) { return tracks.at(static_cast<std::size_t>(t - 1)); }
    const TrackEntry& track(int t) const { return tracks.at(static_cast<std::size_t>(t - 1)); }
};

} // namespace zelk
