/*
 * Reads a track information file front to back into a SceneryEntry. After the file header come
 * three sections, for the scenery, its tracks and its credits, each a chunk count followed by that
 * many chunks. A chunk has its meaning from its section and its position there, counted from 1.
 * The scenery section has to come first, because it sets the number of tracks that the track
 * chunks then fill.
 */
#include "scan/TrackInfoFile.h"

#include "gametable/ByteOrder.h"
#include "gametable/JalvoUtils.h"

#include <cstdint>
#include <string_view>

namespace zelk {
namespace {

constexpr std::string_view kMagic = "QXTRKV1";
constexpr std::size_t kFileHeaderSize = 8;
constexpr std::size_t kSectionHeaderSize = 4;
constexpr std::size_t kChunkHeaderSize = 12;

class TrackInfoReader {
public:
    explicit TrackInfoReader(InputFile& input) : input_(input) {}

    // The count is the last two bytes of the four-byte section header: 00 10 in hex gives 16
    // chunks.
    int sectionChunkCount() { return byteorder::bigEndian16(input_.read(kSectionHeaderSize), 2); }
    std::string chunkPayload() {
        // The payload length stands in bytes 10 and 11 of the chunk header, high byte first: 01 2C
        // in hex means 300 bytes follow. The header has to be read first, as it tells how far the
        // payload runs.
        const std::string header = input_.read(kChunkHeaderSize);
        return input_.read(static_cast<std::size_t>(byteorder::bigEndian16(header, 10)));
    }

private:
    InputFile& input_;
};

void storeSceneryChunk(int k, const std::string& payload, SceneryEntry& scenery) {
    // A payload of fewer than two bytes gives 0; bytes after the second are ignored.
    auto word = [&payload]() -> std::uint16_t {
        return payload.size() >= 2 ? DecodeWord(std::string_view(payload).substr(0, 2)) : 0;
    };
    switch (k) {
    case 2:
        scenery.engineName = payload;
        break;
    case 3:
        scenery.bgPicturePath = payload;
        break;
    case 4:
        scenery.column4Value = word();
        break;
    case 5:
        scenery.title = payload;
        break;
    case 6:
        scenery.olPicturePath = payload;
        break;
    case 7:
        scenery.flPicturePath = payload;
        break;
    case 8:
        // Fixes how many tracks the next section can fill, at most 65535. With 0 the track chunks
        // are still read but store nothing.
        scenery.tracks.resize(word());
        break;
    case 9:
        scenery.ldPicturePath = payload;
        break;
    default:
        break;
    }
}

// The texts of a run of zero-terminated texts, one per track; " " for an empty or missing one.
void storeTrackTexts(const std::string& payload, SceneryEntry& scenery,
                     std::string TrackEntry::*field) {
    std::size_t p = 0;
    for (TrackEntry& track : scenery.tracks) {
        std::string text;
        if (p < payload.size()) {
            // A last text without its zero runs to the end of the payload. For three tracks, "ab",
            // zero, zero, "cd" gives "ab", " " and "cd", with p going 0, 3, 4, 7; a fourth track
            // would find p past the six bytes and get " ".
            const std::size_t end = std::min(payload.find('\0', p), payload.size());
            text = payload.substr(p, end - p);
            p = end + 1;
        }
        track.*field = text.empty() ? " " : text;
    }
}

template <typename Field>
void storeTrackBytes(const std::string& payload, SceneryEntry& scenery, Field TrackEntry::*field) {
    // Tracks beyond a short payload keep the value they had, and surplus bytes are ignored.
    const std::size_t count = std::min(payload.size(), scenery.tracks.size());
    for (std::size_t t = 0; t < count; ++t) {
        // Through uint8_t, a byte of 200 stays 200 where a signed char would make it -56.
        scenery.tracks[t].*field = static_cast<std::uint8_t>(payload[t]);
    }
}

void storeTrackChunk(int k, const std::string& payload, SceneryEntry& scenery) {
    const std::string_view bytes = payload;
    switch (k) {
    case 4:
        storeTrackTexts(payload, scenery, &TrackEntry::name);
        break;
    case 5:
        storeTrackBytes(payload, scenery, &TrackEntry::stage);
        break;
    case 6:
        storeTrackBytes(payload, scenery, &TrackEntry::column6Value);
        break;
    case 7:
        storeTrackBytes(payload, scenery, &TrackEntry::column7Value);
        break;
    case 8:
        // Takes whole two-byte values only: five bytes fill two tracks, as the third would need
        // six.
        for (std::size_t t = 0; t < scenery.tracks.size() && 2 * t + 2 <= bytes.size(); ++t) {
            scenery.tracks[t].column8Value = DecodeWord(bytes.substr(2 * t, 2));
        }
        break;
    case 10:
        // The same with four bytes for each track: ten bytes fill two lengths.
        for (std::size_t t = 0; t < scenery.tracks.size() && 4 * t + 4 <= bytes.size(); ++t) {
            scenery.tracks[t].lengthKm = DecodeSingle(bytes.substr(4 * t, 4));
        }
        break;
    case 12:
        storeTrackBytes(payload, scenery, &TrackEntry::checkpoint);
        break;
    case 13:
        storeTrackTexts(payload, scenery, &TrackEntry::picturePath);
        break;
    case 14:
        storeTrackBytes(payload, scenery, &TrackEntry::pavement);
        break;
    case 15:
        storeTrackBytes(payload, scenery, &TrackEntry::terrain);
        break;
    case 16:
        storeTrackBytes(payload, scenery, &TrackEntry::offRoad);
        break;
    default:
        break;
    }
}

void storeCreditsChunk(int k, const std::string& payload, SceneryEntry& scenery) {
    switch (k) {
    case 1:
        scenery.author = payload;
        break;
    case 2:
        scenery.converter = payload;
        break;
    case 3:
        scenery.releaseNotes = payload;
        break;
    default:
        break;
    }
}

} // namespace

void LoadInfos(FileSystem& files, const std::string& path, SceneryEntry& scenery) {
    InputFile input = files.openRead(path);
    LoadInfos(input, scenery);
}

void LoadInfos(InputFile& input, SceneryEntry& scenery) {
    // The input must stand at its start. All eight header bytes are consumed but only the first
    // seven compared; on a mismatch the scenery stays as it was and no error is raised.
    if (input.read(kFileHeaderSize).compare(0, kMagic.size(), kMagic) != 0) {
        return;
    }
    TrackInfoReader reader(input);
    using Store = void (*)(int, const std::string&, SceneryEntry&);
    // The order of the stores is the order of the sections in the file.
    for (Store store :
         {Store{storeSceneryChunk}, Store{storeTrackChunk}, Store{storeCreditsChunk}}) {
        const int chunks = reader.sectionChunkCount();
        for (int k = 1; k <= chunks; ++k) {
            // The payload is read before the store looks at k, so a chunk number without a use
            // still moves the input on to the next chunk.
            store(k, reader.chunkPayload(), scenery);
        }
    }
}

} // namespace zelk
