/*
 * Rebuilds front-end scripts given as lists of lines and compares the text that comes out. A start
 * marker and the four lines after it are kept, the section for the ticked sceneries follows, and
 * copying goes on at a resume marker; what stood between is dropped. catalogueTicking makes the
 * input catalogue, the two-argument rebuildRuntimeScript runs the function under test and reads
 * its file back, and concat and crlf build the expected text.
 */
#include "frontend/RuntimeScript.h"

#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>

namespace zelk {
namespace {

// The script written, or nothing when there was no place for add-ons.
std::optional<std::string> rebuildRuntimeScript(std::vector<std::string> gameScript,
                                                const Catalogue& catalogue) {
    fixtures::TempDir dir;
    FileSystem files;
    OutputFile output = files.createNew(dir / "runtime.fxp.fxp");
    // The qualified name and the third argument reach the function under test and not this helper
    // of the same name.
    const bool rebuilt = zelk::rebuildRuntimeScript(std::move(gameScript), catalogue, output);
    // Closed before the file is read below, so that the comparison sees the finished text.
    output.close();
    if (!rebuilt) {
        return std::nullopt;
    }
    return fixtures::readFile(dir / "runtime.fxp.fxp");
}

// The last line gets its CR LF too, so an expected text ends with a line break, and an empty list
// gives an empty text.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Sceneries 1..count, the listed ones ticked; scenery i has i - 1 tracks.
Catalogue catalogueTicking(int count, const std::vector<int>& ticked) {
    Catalogue catalogue;
    // The number goes into the background name, so bg2.bmp in the output proves that the second
    // scenery was used. Scenery 1 ends up without tracks.
    for (int i = 1; i <= count; ++i) {
        SceneryEntry& scenery = catalogue.sceneries.emplace_back();
        scenery.bgPicturePath = "a\\bg" + std::to_string(i) + ".bmp";
        scenery.olPicturePath = "ol.bmp";
        // Two edge cases: the empty path must come out as the bare folder prefix, and the two
        // backslashes of the next one must come out as four.
        scenery.flPicturePath = "";
        scenery.ldPicturePath = "x\\\\ld";
        scenery.tracks.resize(static_cast<std::size_t>(i - 1));
        for (int t = 1; t <= i - 1; ++t) {
            scenery.track(t).picturePath = "tracks\\t" + std::to_string(t) + ".bmp";
        }
    }
    // scenery() counts from 1, so ticking 2 marks the entry whose background is bg2.bmp.
    for (int i : ticked) {
        catalogue.scenery(i).ticked = true;
    }
    return catalogue;
}

// The start marker is the second line, and the four lines kept after it end with the empty one.
// The head is therefore copied whole and the section begins right behind it.
const std::vector<std::string> kHead = {"// head",        "  Bitmap _p3", "  {",
                                        "    Pfad( x );", "  }",          ""};
// Starts with a resume marker, so nothing of the tail is dropped.
const std::vector<std::string> kTail = {"  Folder _Cg", "  {", "  }", "last"};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(RuntimeScript, WithoutTicksTheSectionIsEmptyAndOldDeclarationsAreDropped) {
    // The old declarations stand after the four kept lines and before the resume marker, which is
    // the stretch that gets replaced.
    const auto script = concat({kHead, {"  Folder _000", "  {", "  }", "old add-on"}, kTail});
    // The helper's optional is compared with a plain string, so a rebuild that found no place
    // fails here as well.
    EXPECT_EQ(rebuildRuntimeScript(script, catalogueTicking(2, {})), crlf(concat({kHead, kTail})));
}

TEST(RuntimeScript, TickedSceneriesGetTheirBlocksNamedByCatalogueIndex) {
    // Scenery 2 has index 1, hence _001, and its single track gives tk1. Paths get a leading dot
    // and backslash, and each backslash is doubled in the script: a\bg2.bmp becomes .\\a\\bg2.bmp.
    const std::vector<std::string> section = {"  Folder _001",
                                              "  {",
                                              "  }",
                                              "",
                                              "  Bitmap _001bg",
                                              "  {",
                                              "    Pfad( \".\\\\a\\\\bg2.bmp\" );",
                                              "  }",
                                              "",
                                              "  Bitmap _001ol",
                                              "  {",
                                              "    Pfad( \".\\\\ol.bmp\" );",
                                              "  }",
                                              "",
                                              "  Bitmap _001fl",
                                              "  {",
                                              "    Pfad( \".\\\\\" );",
                                              "  }",
                                              "",
                                              "  Bitmap _001ld",
                                              "  {",
                                              "    Pfad( \".\\\\x\\\\\\\\ld\" );",
                                              "  }",
                                              "",
                                              "  Bitmap _001tk1",
                                              "  {",
                                              "    Pfad( \".\\\\tracks\\\\t1.bmp\" );",
                                              "  }",
                                              ""};
    const auto script = concat({kHead, kTail});
    EXPECT_EQ(rebuildRuntimeScript(script, catalogueTicking(2, {2})),
              crlf(concat({kHead, section, kTail})));
}

TEST(RuntimeScript, ASceneryWithoutTracksAndIndexElevenGetFolderAndFourPictures) {
    // The index follows a fixed _00 and is not padded to a common width: scenery 1 becomes _000
    // and scenery 11 becomes _0010. With ten tracks, scenery 11 must end at tk10.
    const auto out = rebuildRuntimeScript(concat({kHead, kTail}), catalogueTicking(11, {1, 11}));
    // Stops the test on an empty optional, because the lines below dereference it.
    ASSERT_TRUE(out);
    EXPECT_NE(out->find("  Folder _000\r\n  {\r\n  }\r\n\r\n  Bitmap _000bg\r\n"),
              std::string::npos);
    EXPECT_EQ(out->find("  Bitmap _000tk"), std::string::npos);
    EXPECT_NE(out->find("  Folder _0010\r\n"), std::string::npos);
    EXPECT_NE(out->find("  Bitmap _0010tk10\r\n"), std::string::npos);
    EXPECT_EQ(out->find("  Bitmap _0010tk11"), std::string::npos);
    // _009 would belong to scenery 10, which is in the catalogue but not ticked.
    EXPECT_EQ(out->find("_009"), std::string::npos) << "unticked sceneries get no section";
}

struct MarkerCase {
    const char* name;
    std::vector<std::string> script;
    std::optional<std::vector<std::string>> expected; // nothing: no place for add-ons
};

class RuntimeScriptMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(RuntimeScriptMarkers, OnlyWholeExactLinesAreMarkers) {
    const auto expected = GetParam().expected;
    // Nothing is ticked, so the output holds only copied lines and shows exactly where copying
    // stopped and resumed.
    EXPECT_EQ(rebuildRuntimeScript(GetParam().script, catalogueTicking(1, {})),
              expected ? std::optional(crlf(*expected)) : std::nullopt);
}

// In the first case _p7 starts the four lines, the later _p3 is dropped as ordinary text, and _zF
// resumes. In the second, _Cg is one of the four lines, so it is copied without resuming anything;
// x is dropped and _Cc resumes. Look-alikes differ in indent, letter case or trailing white space:
// before the start they are copied, after the four lines they are dropped. A resume marker on the
// very last line does not count as a place.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeScriptMarkers,
    ::testing::Values(
        MarkerCase{"FirstOfBothStartMarkersCounts",
                   {"  Bitmap _p7", "1", "2", "3", "4", "  Bitmap _p3", "  Folder _zF",
                    "  Folder _Cc", "end"},
                   {{"  Bitmap _p7", "1", "2", "3", "4", "  Folder _zF", "  Folder _Cc", "end"}}},
        MarkerCase{"MarkerInsideTheFourLinesIsCopied",
                   {"  Bitmap _p3", "  Folder _Cg", "b", "c", "d", "x", "  Folder _Cc", "end"},
                   {{"  Bitmap _p3", "  Folder _Cg", "b", "c", "d", "  Folder _Cc", "end"}}},
        MarkerCase{"LookAlikesAreCopiedOrDropped",
                   {" Bitmap _p3", "  Bitmap _p3 ", "  bitmap _p3", "  Bitmap _p3", "1", "2", "3",
                    "4", "  Folder _cg", "  Folder _Cg\t", "  Folder _Cg", "end"},
                   {{" Bitmap _p3", "  Bitmap _p3 ", "  bitmap _p3", "  Bitmap _p3", "1", "2", "3",
                     "4", "  Folder _Cg", "end"}}},
        MarkerCase{"NoStartMarker", {"a", "  Folder _Cg", "b"}, std::nullopt},
        MarkerCase{"StartMarkerLast", {"a", "  Bitmap _p3"}, std::nullopt},
        MarkerCase{"InputEndsInTheFourLines", {"  Bitmap _p3", "1", "2"}, std::nullopt},
        MarkerCase{"NoResumeMarker", {"  Bitmap _p3", "1", "2", "3", "4", "x", "y"}, std::nullopt},
        MarkerCase{
            "ResumeMarkerLast", {"  Bitmap _p3", "1", "2", "3", "4", "  Folder _Cg"}, std::nullopt},
        MarkerCase{"EmptyScript", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace zelk
