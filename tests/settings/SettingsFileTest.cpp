/*
 * Tests the reader and the writer of rumm.ini, separately and then together. The reader tests run
 * a table of file texts and compare the resulting options, alert names and presets, mostly for odd
 * input. The writer tests save a catalogue and compare the file byte for byte with the same
 * example text that the reader table uses, so both sides are held to one format. Saving goes
 * through rumm.ini.new, which must be gone afterwards whether the save worked or failed.
 */
#include "platform/IoError.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "support/FaultSweep.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Ends each line with CR LF, the last one included. A final empty string therefore gives the blank
// line that closes a section.
std::string crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Serves as input for the reader and as expected output of the writer, so a change here has to
// suit both. The writer puts out all five presets, including those with only their default
// caption.
const std::string kExampleFile = crlf({"//RummOptions",
                                       "[Options]",
                                       "Width=800",
                                       "Height=600",
                                       "FullScreen=0",
                                       "DisplayFormat=2",
                                       "DisplayFormat2=1",
                                       "SortList=1",
                                       "SortList2=0",
                                       "MakeBackups=1",
                                       "",
                                       "//Profiles to alert by Rumm",
                                       "[Profiles]",
                                       "Anna",
                                       "Ben",
                                       "",
                                       "//Favourite Sets 1-4",
                                       "[Set1]",
                                       "Name=Rally",
                                       "CarOne",
                                       "CarTwo",
                                       "",
                                       "[Set2]",
                                       "Name=Set #2",
                                       "",
                                       "[Set3]",
                                       "Name=Set #3",
                                       "",
                                       "[Set4]",
                                       "Name=Set #4",
                                       "",
                                       "[Set5]",
                                       "Name=Set #5",
                                       ""});

struct PresetState {
    std::string caption;
    std::vector<std::string> members;
    // Lets EXPECT_EQ compare caption and members in one step.
    bool operator==(const PresetState&) const = default;
};

struct ReaderCase {
    const char* name;
    std::string file;
    Options options;
    std::vector<std::string> alert;
    std::vector<PresetState> presets; // 1..n; the rest keep their defaults
};

// The values are assigned by position, so the parameters must keep the order of the members of
// Options. The backup limit is not among them and keeps its default; use keeping() or set it
// afterwards.
Options options(int width, int height, bool full, int format, int format2, bool sort, bool sort2,
                bool backups) {
    return {width, height, full, format, format2, sort, sort2, backups};
}

// Expected wherever a file sets nothing valid. The window size in it is 620 by 450, which is also
// the smallest size accepted.
const Options kDefaults{};

Options keeping(int backups) {
    Options kept;
    kept.backupsToKeep = backups;
    return kept;
}

// Sections end at a blank line, and inside one a line starting with // is data: //Anna becomes an
// alert name. Presets are expected in ascending order, so with Set2 before Set1 only Set1 is
// loaded and preset 2 keeps its default. The line after a set header is always used up as the name
// line: Nm gives an empty caption, and the A after it is the first member.
std::vector<ReaderCase> readerCases() {
    // Numbers are cut or limited rather than refused where possible: Width=12345 gives 1234,
    // Width=500 gives 620, DisplayFormat=9 gives 5 and DisplayFormat2=7 gives 1. The backup limit
    // is stricter: 12 is taken, while 1000, -1 and a 3 followed by a space are ignored, and
    // Width=900 has no effect inside the Manager section. A lone line feed also ends a line, and a
    // last line without one still counts.
    return {
        {"ExampleFile",
         kExampleFile,
         options(800, 600, false, 2, 1, true, false, true),
         {"Anna", "Ben"},
         {{"Rally", {"CarOne", "CarTwo"}}, {"Set #2", {}}}},
        {"PresetsOutOfOrderLoadOnlyTheFirst",
         crlf({"[Set2]", "Name=Second", "X", "", "[Set1]", "Name=First", "Y", ""}),
         kDefaults,
         {},
         {{"First", {"Y"}}, {"Set #2", {}}}},
        {"EmptyNameGivesEmptyCaption",
         crlf({"[Set1]", "Name=", "", "[Set2]", "Nm", "A", ""}),
         kDefaults,
         {},
         {{"", {}}, {"", {"A"}}}},
        {"CommentsInsideSectionsAreData",
         crlf({"//top", "[Options]", "//x", "", "[Profiles]", "//Anna", "", "[Set1]", "Name=S",
               "//Car", ""}),
         kDefaults,
         {"//Anna"},
         {{"S", {"//Car"}}}},
        {"MaximisedWindow",
         crlf({"[Options]", "FullScreen=1", ""}),
         options(620, 450, true, 0, 0, false, false, false),
         {},
         {}},
        {"FourDigitWidthTicksSortAndHeightClearsIt",
         crlf({"[Options]", "Width=1001", "Height=450", ""}),
         options(1001, 450, false, 0, 0, false, false, false),
         {},
         {}},
        {"LaterSortLineDecides",
         crlf({"[Options]", "Height=450", "Width=1001", "SortList=0", ""}),
         options(1001, 450, false, 0, 0, false, false, false),
         {},
         {}},
        {"FourDigitHeightAndFiveDigitWidth",
         crlf({"[Options]", "Height=1024", "Width=12345", ""}),
         options(1234, 1024, false, 0, 0, false, false, false),
         {},
         {}},
        {"SizesBelowTheMinimumAreRaised",
         crlf({"[Options]", "Width=500", "Height=300", ""}),
         kDefaults,
         {},
         {}},
        {"FormatDigitsBeyondTheLastItemSelectIt",
         crlf({"[Options]", "DisplayFormat=9", "DisplayFormat2=7", ""}),
         options(620, 450, false, 5, 1, false, false, false),
         {},
         {}},
        {"MalformedLinesAreIgnored",
         crlf({"[Options]", "Width=80", "W", "Width=abc", "Height=4x0", "SortList=x",
               "FullScreen=?", "DisplayFormat=x", "H", "", "x", "[Set1", "[Set6]", "[Profiles"}),
         kDefaults,
         {},
         {}},
        {"MissingLastLineEndAndLoneLineFeeds",
         "[Profiles]\nAnna\n\n[Set1]\nName=Solo",
         kDefaults,
         {"Anna"},
         {{"Solo", {}}}},
        {"ManagerSectionSetsTheBackupLimit",
         crlf({"//Kept by the manager alone", "[Manager]", "BackupsToKeep=12", ""}),
         keeping(12),
         {},
         {}},
        {"BackupLimitLinesThatDoNotFitAreIgnored",
         crlf({"[Manager]", "BackupsToKeep=", "BackupsToKeep=1000", "BackupsToKeep=x",
               "BackupsToKeep=-1", "backupstokeep=2", "BackupsToKeep=3 ", "Width=900", ""}),
         kDefaults,
         {},
         {}},
        {"SectionHeadersAreCaseSensitive",
         crlf({"[options]", "Width=900", "", "[profiles]", "Anna"}),
         kDefaults,
         {},
         {}},
    };
}

class SettingsReaderTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_P(SettingsReaderTest, SetsOptionsProfilesAndPresets) {
    const ReaderCase& c = GetParam();
    fixtures::writeFile(dir / "rumm.ini", c.file);
    Catalogue catalogue;
    CatalogueSettingsTarget target(catalogue);
    readSettingsFile(files, dir / "rumm.ini", catalogue, target);
    EXPECT_EQ(catalogue.options, c.options);
    EXPECT_EQ(catalogue.alertProfileNames, c.alert);
    // Goes through all presets, not only those listed in the case, so that a value written to the
    // wrong preset is noticed.
    for (int p = 1; p <= kPresetCount; ++p) {
        SCOPED_TRACE(p);
        // Presets count from 1 but the list from 0. Past the end of the list, the default is a
        // caption such as Set #3 and no members.
        const PresetState expected = p <= static_cast<int>(c.presets.size())
                                         ? c.presets[static_cast<std::size_t>(p - 1)]
                                         : PresetState{"Set #" + std::to_string(p), {}};
        EXPECT_EQ((PresetState{catalogue.preset(p).caption, catalogue.preset(p).members}),
                  expected);
    }
}

// Each row becomes a test of its own, so one failing file does not hide the results of the others.
INSTANTIATE_TEST_SUITE_P(Files, SettingsReaderTest, ::testing::ValuesIn(readerCases()),
                         [](const auto& info) { return info.param.name; });

class SettingsWriterTest : public ::testing::Test {
protected:
    // The state that kExampleFile describes. Carl is not ticked and so must be missing from the
    // file, while Anna and Ben keep their order. Presets 2 to 5 are left alone to show that their
    // defaults are written too.
    Catalogue exampleState() {
        Catalogue catalogue;
        catalogue.gameRoot = dir.path();
        catalogue.options = options(800, 600, false, 2, 1, true, false, true);
        catalogue.profiles = {{"Anna", true}, {"Carl", false}, {"Ben", true}};
        catalogue.preset(1).caption = "Rally";
        catalogue.preset(1).members = {"CarOne", "CarTwo"};
        return catalogue;
    }
    void save(const Catalogue& catalogue) {
        SaveINIFile(files, catalogue, settingsFilePaths(files, catalogue.gameRoot));
    }
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(SettingsWriterTest, WritesTheExampleFileForTheExampleState) {
    save(exampleState());
    EXPECT_EQ(fixtures::readFile(dir / "rumm.ini"), kExampleFile);
    EXPECT_FALSE(files.exists(dir / "rumm.ini.new"));
}

TEST_F(SettingsWriterTest, MaximisedWindowIsWrittenAtTheDesignSize) {
    Catalogue catalogue = exampleState();
    catalogue.options.fullScreen = true;
    // With the height of 600 from the example, both sizes differ from the 620 by 450 expected in
    // the file, so neither can be a copy of the current window size.
    catalogue.options.windowWidth = 1920;
    const std::string text = formatSettingsFile(catalogue);
    EXPECT_NE(text.find("Width=620\r\nHeight=450\r\nFullScreen=1\r\n"), std::string::npos);
}

TEST_F(SettingsWriterTest, WrittenFileReadsBackToTheSameState) {
    Catalogue written = exampleState();
    // Chosen to differ from the example and to touch the edges: the highest display format, an
    // empty caption and members in the last preset. The backup limit is set apart because
    // options() does not cover it.
    written.options = options(1280, 1024, false, 5, 0, false, true, false);
    written.options.backupsToKeep = 7;
    written.preset(3).caption = "";
    written.preset(5).members = {"Solo"};
    save(written);

    // A fresh catalogue, so that equal values can only have come through the file.
    Catalogue read;
    CatalogueSettingsTarget target(read);
    readSettingsFile(files, dir / "rumm.ini", read, target);
    EXPECT_EQ(read.options, written.options);
    // Ticks are not read back as profiles: the file holds only the names of the ticked ones, and
    // these return as alert names. Scan4Prof later turns them into ticks again.
    EXPECT_EQ(read.alertProfileNames, (std::vector<std::string>{"Anna", "Ben"}));
    for (int p = 1; p <= kPresetCount; ++p) {
        EXPECT_EQ(read.preset(p).caption, written.preset(p).caption);
        EXPECT_EQ(read.preset(p).members, written.preset(p).members);
    }
}

TEST_F(SettingsWriterTest, AFailedWriteLeavesTheOldFileInPlace) {
    const std::string written = formatSettingsFile(exampleState());
    // Before each attempt the old file is put back, then a save runs with one file operation
    // failing, and the last function checks what is left on disk.
    const int operations = fixtures::sweepFailures(
        files, [&] { fixtures::writeFile(dir / "rumm.ini", "old"); }, [&] { save(exampleState()); },
        [&](int n) {
            // Either text is allowed, since a failure may come before or after the new file has
            // taken the old one's place. A mixture or a shortened file is not, and the temporary
            // file must have been removed.
            const std::string now = fixtures::readFile(dir / "rumm.ini");
            EXPECT_TRUE(now == "old" || now == written) << n;
            EXPECT_FALSE(files.exists(dir / "rumm.ini.new")) << n;
        });
    // A lower count would mean that one of these steps no longer goes through the FileSystem
    // object and its failure is not tested.
    EXPECT_GE(operations, 5) << "create, write, sync, close and rename can each fail";
    // After the sweep the new text must be in place, which shows that the last save got through
    // and that the failures before it left nothing in its way.
    EXPECT_EQ(fixtures::readFile(dir / "rumm.ini"), written);
}

} // namespace
} // namespace zelk
