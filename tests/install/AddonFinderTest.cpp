/*
 * Checks how `findAddons` turns an archive's list of entries into add-ons, or refuses the archive
 * with one sentence of explanation. Two tables drive most of it: one lists archives that are
 * accepted, with the add-ons and entry mapping expected, the other archives that are refused, with
 * the exact text. Entries are built in memory, so no archive is opened or unpacked. The separate
 * tests at the end cover how a folder name is derived from the archive's own name, and folder
 * names that must stay distinct.
 */
#include "install/AddonFinder.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// The size defaults to 1, so where a case gives no sizes the expected size of an add-on is simply
// its number of files. The last field is false here; the password case sets it to true.
ArchiveEntry file(std::string name, std::uint64_t size = 1) {
    return {std::move(name), EntryKind::File, size, false};
}
// Size 0 keeps folder entries out of an add-on's total, though they still take a place in the
// entry mapping.
ArchiveEntry folder(std::string name) {
    return {std::move(name), EntryKind::Folder, 0, false};
}

// The part of a `FoundAddon` that the table checks. The test copies these four fields out, so the
// cases need not spell out anything else a found add-on may carry.
struct Expected {
    AddonKind kind;
    std::string folder;
    // The path inside the archive that leads to the add-on, with forward slashes and one at the
    // end, whatever separators the entries used. It is empty when the add-on lies at the root.
    std::string prefix;
    std::uint64_t size;
    // `EXPECT_EQ` on the two vectors needs this; it compares field by field, and the vectors also
    // compare order and length.
    bool operator==(const Expected&) const = default;
};

struct FindCase {
    // Becomes part of the GoogleTest name, so it must be unique within its table and hold letters,
    // digits or underscores only.
    const char* name;
    std::vector<ArchiveEntry> entries;
    std::vector<Expected> addons;
    // Parallel to `entries`: the index in `addons` of the add-on that owns the entry, or -1 for an
    // entry that belongs to none.
    std::vector<int> addonOfEntry;
};

class FindAddonsTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindAddonsTest, FindsEachAddOnWithEverythingBelowIt) {
    const ArchiveContents found = findAddons(GetParam().entries, "Pack.zip");
    // An accepted archive is told from a refused one by this empty text. The check does not stop
    // the test, so a wrong refusal and the wrong add-ons are reported together.
    EXPECT_EQ(found.refusal, "");
    std::vector<Expected> addons;
    for (const FoundAddon& addon : found.addons) {
        addons.push_back({addon.kind, addon.folder, addon.prefix, addon.size});
    }
    EXPECT_EQ(addons, GetParam().addons);
    EXPECT_EQ(found.addonOfEntry, GetParam().addonOfEntry);
}

// In the first case the car file, written `editcar.CAR`, makes `Falcon` the add-on: 10 + 5 bytes
// and 0 for the folder give 15, and the readme outside it maps to -1. With the car file at the
// root, the prefix is empty and `Pack.zip` lends the name `Pack`. A second car file below an
// add-on starts no new one: `Falcon/Old` counts towards Falcon's 3. In the device look-alikes, the
// last two entries map back to index 1, so an add-on's entries need not be adjacent.
INSTANTIATE_TEST_SUITE_P(
    Archives, FindAddonsTest,
    ::testing::Values(
        FindCase{"CarAtAnyDepthInAnyLetterCase",
                 {file("Download/readme.txt"), file("Download/Mods/Falcon/editcar.CAR", 10),
                  file("Download/Mods/Falcon/skins/a.bmp", 5),
                  folder("Download/Mods/Falcon/empty")},
                 {{AddonKind::Car, "Falcon", "Download/Mods/Falcon/", 15}},
                 {-1, 0, 0, 0}},
        FindCase{
            "SceneryAndCarInOneArchive",
            {file("Alps/EditTrack.sci", 3), file("Alps/t/x.dat", 4),
             file("Kestrel/EditCar.car", 2)},
            {{AddonKind::Scenery, "Alps", "Alps/", 7}, {AddonKind::Car, "Kestrel", "Kestrel/", 2}},
            {0, 0, 1}},
        FindCase{"CarFileAtTheRootNamesTheCarAfterTheArchive",
                 {file("EditCar.car", 2), file("body.bin", 3), file("skins/a.bmp", 4)},
                 {{AddonKind::Car, "Pack", "", 9}},
                 {0, 0, 0}},
        FindCase{"AnAddOnInsideAnotherIsPartOfIt",
                 {file("Falcon/EditCar.car"), file("Falcon/Old/EditCar.car"), file("Falcon/Old/a")},
                 {{AddonKind::Car, "Falcon", "Falcon/", 3}},
                 {0, 0, 0}},
        FindCase{"BackslashesAndDotPartsAreSeparators",
                 {file(".\\Falcon\\EditCar.car"), file("./Falcon//a.bmp")},
                 {{AddonKind::Car, "Falcon", "Falcon/", 2}},
                 {0, 0}},
        FindCase{"FolderEntriesRepeatedAreOneFolder",
                 {folder("Falcon/"), folder("Falcon"), file("Falcon/EditCar.car")},
                 {{AddonKind::Car, "Falcon", "Falcon/", 1}},
                 {0, 0, 0}},
        FindCase{"NamesThatOnlyLookLikeDevices",
                 {file("COM0/EditCar.car"), file("Console/EditCar.car"), file("LPT10/EditCar.car"),
                  file("Console/auxiliary.bmp"), file("Console/nul_.bmp")},
                 {{AddonKind::Car, "COM0", "COM0/", 1},
                  {AddonKind::Car, "Console", "Console/", 3},
                  {AddonKind::Car, "LPT10", "LPT10/", 1}},
                 {0, 1, 2, 1, 1}},
        FindCase{"NoAddOn", {file("readme.txt"), folder("docs")}, {}, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    // Links, special entries and password-protected files are written out in braces, since the
    // `file` and `folder` helpers cannot make them.
    std::vector<ArchiveEntry> entries;
    // The whole message, compared exactly: a change of wording in `findAddons` must be made here
    // too. Names are quoted as the archive spells them, backslashes included.
    std::string refusal;
};

class RefusedArchiveTest : public ::testing::TestWithParam<RefusalCase> {};

// Refused whole, with no add-on left to install, and the reason in plain words.
TEST_P(RefusedArchiveTest, IsRefusedWholeAndSaysWhy) {
    const ArchiveContents found = findAddons(GetParam().entries, "Pack.zip");
    EXPECT_EQ(found.refusal, GetParam().refusal);
    // Many cases include a valid `Falcon/EditCar.car`, so this shows that one bad entry also
    // discards the add-on that would otherwise be found.
    EXPECT_TRUE(found.addons.empty());
}

// A device name counts with any extension and in any letter case: `Nul .tar.gz` is refused because
// the part before the first dot, less its trailing space, is `Nul`. Letter case is compared beyond
// ASCII: the escapes are UTF-8, so `\xC3\x89` and `\xC3\xA9` are capital and small e-acute.
// Clashes are looked for among folders as well as files, and between the two: `Falcon/x` is a file
// while `Falcon/X/y` implies a folder. Where two names clash, the message gives the earlier
// entry's first.
INSTANTIATE_TEST_SUITE_P(
    Archives, RefusedArchiveTest,
    ::testing::Values(
        RefusalCase{"AbsolutePath",
                    {file("Falcon/EditCar.car"), file("/etc/profile")},
                    "\"Pack.zip\" is refused: its entry \"/etc/profile\" would land outside the "
                    "add-on's folder (an absolute path)."},
        RefusalCase{"DriveLetter",
                    {file("C:\\Windows\\x.dll")},
                    "\"Pack.zip\" is refused: its entry \"C:\\Windows\\x.dll\" would land outside "
                    "the add-on's folder (a drive letter)."},
        RefusalCase{"DotDot",
                    {file("Falcon/EditCar.car"), file("Falcon/../../x")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/../../x\" would land outside "
                    "the add-on's folder (a \"..\" part)."},
        RefusalCase{"NameWindowsCannotHold",
                    {file("Falcon/EditCar.car"), file("Falcon/a?b")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/a?b\" has the name \"a?b\", "
                    "which Windows cannot hold."},
        RefusalCase{"TrailingSpace",
                    {file("Falcon/EditCar.car"), folder("Falcon/skin ")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/skin \" has the name \"skin \", "
                    "which Windows cannot hold."},
        RefusalCase{"DeviceNameAsAFile",
                    {file("Falcon/EditCar.car"), file("Falcon/con.txt")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/con.txt\" has the name "
                    "\"con.txt\", which Windows cannot hold."},
        RefusalCase{"DeviceNameAsAFolder",
                    {file("Lpt9/EditCar.car")},
                    "\"Pack.zip\" is refused: its entry \"Lpt9/EditCar.car\" has the name "
                    "\"Lpt9\", which Windows cannot hold."},
        RefusalCase{"DeviceNameWithSpacesBeforeItsExtension",
                    {file("Falcon/EditCar.car"), file("Falcon/Nul .tar.gz")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/Nul .tar.gz\" has the name "
                    "\"Nul .tar.gz\", which Windows cannot hold."},
        RefusalCase{"ConsoleDeviceName",
                    {file("Falcon/EditCar.car"), folder("Falcon/CONOUT$")},
                    "\"Pack.zip\" is refused: its entry \"Falcon/CONOUT$\" has the name "
                    "\"CONOUT$\", which Windows cannot hold."},
        RefusalCase{"FoldersDifferingInLetterCaseBeyondAToZ",
                    {file("\xC3\x89lan/EditCar.car"), file("\xC3\xA9lan/EditCar.car")},
                    "\"Pack.zip\" holds \"\xC3\x89lan\" and \"\xC3\xA9lan\" in one folder, "
                    "which Windows takes for one name."},
        RefusalCase{"FoldersDifferingInLetterCaseInARunOfAlternatingCases",
                    {file("\xC4\x82x/EditCar.car"), file("\xC4\x83x/EditCar.car")},
                    "\"Pack.zip\" holds \"\xC4\x82x\" and \"\xC4\x83x\" in one folder, "
                    "which Windows takes for one name."},
        RefusalCase{
            "FilesDifferingInGreekLetterCase",
            {file("Falcon/EditCar.car"), file("Falcon/\xCE\xB1.bmp"), file("Falcon/\xCE\x91.bmp")},
            "\"Pack.zip\" holds \"\xCE\xB1.bmp\" and \"\xCE\x91.bmp\" in one folder, "
            "which Windows takes for one name."},
        RefusalCase{"Symlink",
                    {file("Falcon/EditCar.car"), {"Falcon/x", EntryKind::Link, 0, false}},
                    "\"Pack.zip\" holds the link \"Falcon/x\". Add-ons hold no links."},
        RefusalCase{"Device",
                    {{"Falcon/fifo", EntryKind::Other, 0, false}},
                    "\"Pack.zip\" holds \"Falcon/fifo\", which is no file or folder."},
        RefusalCase{"FilesDifferingInLetterCase",
                    {file("Falcon/EditCar.car"), file("Falcon/a.bmp"), file("Falcon/A.BMP")},
                    "\"Pack.zip\" holds \"a.bmp\" and \"A.BMP\" in one folder, which Windows "
                    "takes for one name."},
        RefusalCase{"FoldersDifferingInLetterCase",
                    {file("Falcon/EditCar.car"), file("FALCON/a.bmp")},
                    "\"Pack.zip\" holds \"Falcon\" and \"FALCON\" in one folder, which Windows "
                    "takes for one name."},
        RefusalCase{"FileAndFolderOfOneName",
                    {file("Falcon/x"), file("Falcon/X/y")},
                    "\"Pack.zip\" holds \"x\" and \"X\" in one folder, which Windows takes for "
                    "one name."},
        RefusalCase{"SameFileTwice",
                    {file("Falcon/EditCar.car"), file("Falcon/EditCar.car")},
                    "\"Pack.zip\" holds \"EditCar.car\" and \"EditCar.car\" in one folder, "
                    "which Windows takes for one name."},
        RefusalCase{"Encrypted",
                    {file("Falcon/EditCar.car"), {"Falcon/a", EntryKind::File, 1, true}},
                    "\"Pack.zip\" is protected by a password. The manager cannot unpack it; "
                    "unpack it with the program that made it."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveStem, DropsTheArchiveExtensions) {
    // Directories go first, with either separator. `.tar.gz` is dropped as one unit, but
    // `Falcon.v2.7z` loses only `.7z`, so a dot within the name survives. `.zip` leaves an empty
    // stem, which the next test relies on.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Falcon.zip", "Falcon"},
        {"/dl/Falcon_GT.tar.gz", "Falcon_GT"},
        {"Falcon.TGZ", "Falcon"},
        {"Falcon.v2.7z", "Falcon.v2"},
        {"Falcon", "Falcon"},
        {"Falcon.cab", "Falcon"},
        {".zip", ""},
        {"C:\\dl\\Kestrel.rar", "Kestrel"}};
    for (const auto& [name, stem] : cases) {
        EXPECT_EQ(archiveStem(name), stem) << name;
    }
}

TEST(FindAddons, ARootAddOnWithoutAFolderNameIsRefused) {
    // Each stem is unusable as a folder: `.zip` leaves nothing, `...zip` leaves `..`, `..7z`
    // leaves `.`, `Falcon?` holds a character Windows forbids, and the rest are device names. The
    // loop variable is a `std::string` so that the message below can be joined with `+`.
    for (const std::string archive :
         {".zip", "...zip", "..7z", "Falcon?.zip", "CON.zip", "aux.tar.gz", "com7.rar"}) {
        const ArchiveContents found = findAddons({file("EditCar.car")}, archive);
        EXPECT_EQ(found.refusal, "\"" + archive +
                                     "\" holds a car or track file at its root, and its name "
                                     "gives no folder name to install it under.");
        EXPECT_TRUE(found.addons.empty()) << archive;
    }
}

// Names NTFS keeps apart stay two names: letters without a one-letter upper case, other planes,
// neighbours in a run of letters whose cases alternate (U+0101 a-macron is no case of U+0102
// A-breve).
TEST(FindAddons, NamesNtfsKeepsApartAreTwoAddOns) {
    // The first literal is split because a hex escape takes in all the hex digits that follow:
    // without the break, the `e` would be read as part of `\x9F`. The four-byte sequences are
    // U+10428 and U+10400, a small and a capital letter outside the 16-bit range.
    const ArchiveContents found =
        findAddons({file("Stra\xC3\x9F"
                         "e/EditCar.car"),
                    file("STRASSE/EditCar.car"), file("\xF0\x90\x90\xA8/EditCar.car"),
                    file("\xF0\x90\x90\x80/EditCar.car"), file("\xC4\x82x/EditCar.car"),
                    file("\xC4\x81x/EditCar.car")},
                   "Pack.zip");
    EXPECT_EQ(found.refusal, "");
    // Six entries, each in its own top folder. Had any two names been taken for one, the archive
    // would have been refused as in the letter-case cases above.
    EXPECT_EQ(found.addons.size(), 6u);
}

} // namespace
} // namespace zelk
