/*
 * Tests how the track info loader turns the bytes of an EditTrack.sci file into a SceneryEntry. A
 * file is a magic of eight bytes followed by three sections: scenery, tracks and credits. Each
 * section is a list of chunks whose meaning depends only on their position, counted from 1. The
 * tests build such files from plain strings, write them to a temporary folder and compare the
 * loaded fields. Chunk 8 of the scenery section sets the number of tracks, and the chunks of the
 * track section hold one value per track.
 */
#include "scan/TrackInfoFile.h"

#include "platform/IoError.h"
#include "support/TempDir.h"
#include "support/TrackInfoBuilder.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::littleEndianWord;
using fixtures::Section;

// Takes int so that values above 127, such as 0x80, can be listed without a cast at each call.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// A scenery section whose chunk 8 announces count tracks.
Section sceneryWithTracks(std::uint16_t count) {
    // The position decides the field: engine name in chunk 2, title in chunk 5, track count in
    // chunk 8. Inserting or removing an entry would shift the ones after it into other fields.
    return {"",  "engine", "bg", littleEndianWord(4), "Title", "ol", "fl", littleEndianWord(count),
            "ld"};
}

// Builds a track section of 16 chunks in which those not listed stay empty. Chunk numbers start at
// 1 and must not go above 16, as they index the vector without a check.
Section trackChunks(std::initializer_list<std::pair<int, std::string>> chunks) {
    Section section(16);
    for (const auto& [k, payload] : chunks) {
        section[static_cast<std::size_t>(k - 1)] = payload;
    }
    return section;
}

class TrackInfoFileTest : public ::testing::Test {
protected:
    // Starts from a fresh entry, so what a test sees comes from this file alone. If LoadInfos
    // throws, the entry is lost with the call; a test that wants the partly filled one has to call
    // LoadInfos itself.
    SceneryEntry load(const std::string& file) {
        fixtures::writeFile(dir / "EditTrack.sci", file);
        SceneryEntry scenery;
        LoadInfos(files, dir / "EditTrack.sci", scenery);
        return scenery;
    }
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(TrackInfoFileTest, MagicMustBeExactButTheEighthByteIsFree) {
    const std::vector<Section> sections = {{"", "engine", "", "", "Title"}, {}, {"Author"}};
    EXPECT_EQ(load(fixtures::trackInfoFile("QXTRKV1\xFF", sections)).title, "Title");
    EXPECT_EQ(load(fixtures::trackInfoFile("QXTRKV1 ", sections)).author, "Author");
    // A wrong magic is not an error: load() returns normally and the fields keep their empty
    // defaults. The sections behind it are valid, so nothing but the magic can cause the
    // rejection.
    for (const char* wrong : {"QXTRKV2\x01", "qxtrkv1\x01", "QXTRK V1"}) {
        const SceneryEntry rejected = load(fixtures::trackInfoFile(wrong, sections));
        EXPECT_EQ(rejected.title, "");
        EXPECT_EQ(rejected.engineName, "");
        EXPECT_EQ(rejected.trackCount(), 0);
    }
}

TEST_F(TrackInfoFileTest, EmptySectionsAreValid) {
    const SceneryEntry empty = load(fixtures::trackInfoFile("QXTRKV1\x01", {{}, {}, {}}));
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.trackCount(), 0);
}

TEST_F(TrackInfoFileTest, SceneryAndCreditValuesAreStoredByPosition) {
    Section scenery = sceneryWithTracks(0);
    // The length is given because a string built from the literal alone would stop at the zero
    // byte.
    scenery[4] = std::string("Alps\0", 5); // a title ending in a zero byte keeps it
    scenery.push_back("chunk 10 is ignored");
    const SceneryEntry loaded = load(fixtures::trackInfoFile(
        "QXTRKV1\x01", {scenery, {}, {"Author", "Converter", "Line 1\r\nLine 2", "extra"}}));
    EXPECT_EQ(loaded.engineName, "engine");
    EXPECT_EQ(loaded.bgPicturePath, "bg");
    EXPECT_EQ(loaded.column4Value, 4);
    EXPECT_EQ(loaded.title, std::string("Alps\0", 5));
    EXPECT_EQ(loaded.olPicturePath, "ol");
    EXPECT_EQ(loaded.flPicturePath, "fl");
    EXPECT_EQ(loaded.ldPicturePath, "ld");
    EXPECT_EQ(loaded.author, "Author");
    EXPECT_EQ(loaded.converter, "Converter");
    EXPECT_EQ(loaded.releaseNotes, "Line 1\r\nLine 2");
}

TEST_F(TrackInfoFileTest, TrackValuesComeFromTheirChunks) {
    // Texts end at a zero byte, so chunk 4 reads as A1, an empty name and B2, and the empty one is
    // stored as a single space. Chunk 8 has two bytes per track, low byte first: 34 12 is 0x1234
    // and 00 01 is 256. Chunk 10 has a four-byte float per track: 00 00 48 41 is 0x41480000, which
    // is 12.5, and 00 00 80 3F is 1.0.
    Section tracks = trackChunks({
        {4, std::string("A1\0\0B2\0", 7)},
        {5, bytes({1, 2, 0})},
        {8, bytes({0x34, 0x12, 1, 0, 0, 1})},
        {10, bytes({0, 0, 0x48, 0x41, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F})},
        {12, bytes({0, 1, 1})},
        {13, std::string("p\\1.bmp", 7)}, // the last text ends at the end of the payload
        {14, bytes({13, 1, 99})},
        {15, bytes({1, 7, 0})},
        {16, bytes({1, 0, 1})},
    });
    // The loader has to step over this chunk rather than stop at it, or the credits would be read
    // from the wrong place.
    tracks.push_back("chunk 17 is ignored");
    const SceneryEntry loaded =
        load(fixtures::trackInfoFile("QXTRKV1\x01", {sceneryWithTracks(3), tracks, {"Me"}}));
    ASSERT_EQ(loaded.trackCount(), 3);
    EXPECT_EQ(loaded.track(1).name, "A1");
    EXPECT_EQ(loaded.track(2).name, " ");
    EXPECT_EQ(loaded.track(3).name, "B2");
    EXPECT_EQ(loaded.track(1).picturePath, "p\\1.bmp");
    EXPECT_EQ(loaded.track(2).picturePath, " ");
    EXPECT_EQ(loaded.track(2).stage, 2);
    EXPECT_EQ(loaded.track(1).column8Value, 0x1234);
    EXPECT_EQ(loaded.track(3).column8Value, 256);
    EXPECT_EQ(loaded.track(1).lengthKm, 12.5);
    EXPECT_EQ(loaded.track(2).lengthKm, 0.0);
    EXPECT_EQ(loaded.track(3).lengthKm, 1.0);
    EXPECT_EQ(loaded.track(3).checkpoint, 1);
    EXPECT_EQ(loaded.track(3).pavement, 99);
    EXPECT_EQ(loaded.track(2).terrain, 7);
    EXPECT_EQ(loaded.track(3).offRoad, 1);
    EXPECT_EQ(loaded.author, "Me"); // the credits are still found after the extra chunk
}

TEST_F(TrackInfoFileTest, ATrackCountBeyondThePayloadsNeverReadsPastThem) {
    // Chunk 8 holding 00 03 announces 768 tracks; the payloads hold values for two.
    const SceneryEntry loaded =
        load(fixtures::trackInfoFile("QXTRKV1\x01", {sceneryWithTracks(768),
                                                     trackChunks({{4, std::string("A1\0", 3)},
                                                                  {5, bytes({1, 1})},
                                                                  {10, bytes({0, 0, 0x48, 0x41})}}),
                                                     {}}));
    // The announced count decides the number of tracks even when the payloads are shorter. Names
    // and lengths are there for one track and stages for two; beyond that a text becomes a single
    // space and a number becomes 0, up to the last track, 768.
    ASSERT_EQ(loaded.trackCount(), 768);
    EXPECT_EQ(loaded.track(1).name, "A1");
    EXPECT_EQ(loaded.track(768).name, " ");
    EXPECT_EQ(loaded.track(2).stage, 1);
    EXPECT_EQ(loaded.track(3).stage, 0);
    EXPECT_EQ(loaded.track(1).lengthKm, 12.5);
    EXPECT_EQ(loaded.track(2).lengthKm, 0.0);
}

TEST_F(TrackInfoFileTest, PayloadsLongerThanTheOldBufferAreReadWhole) {
    const std::string notes(5000, 'n');
    // Release notes are the third chunk of the credits, hence the two empty ones before them.
    const SceneryEntry loaded =
        load(fixtures::trackInfoFile("QXTRKV1\x01", {{}, {}, {"", "", notes}}));
    EXPECT_EQ(loaded.releaseNotes, notes);
}

TEST_F(TrackInfoFileTest, AFileThatEndsEarlyIsAnIoErrorKeepingWhatWasRead) {
    const std::string whole = fixtures::trackInfoFile(
        "QXTRKV1\x01", {sceneryWithTracks(1), trackChunks({{4, "Only"}}), {"Author"}});
    // Losing three bytes damages only the end of the file, where the author stands.
    fixtures::writeFile(dir / "EditTrack.sci", whole.substr(0, whole.size() - 3));
    SceneryEntry scenery;
    // LoadInfos fills the caller's entry as it reads, so the title and track name survive the
    // exception. The author, cut in the middle, must not be stored in part.
    EXPECT_THROW(LoadInfos(files, dir / "EditTrack.sci", scenery), IoError);
    EXPECT_EQ(scenery.title, "Title");
    EXPECT_EQ(scenery.track(1).name, "Only");
    EXPECT_EQ(scenery.author, "");
}

} // namespace
} // namespace zelk
