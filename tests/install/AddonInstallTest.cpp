/*
 * Checks the add-on installer end to end: archives or unpacked folders are built in a download
 * folder, planned and installed into a throwaway game folder, and the result is judged by
 * messages, warnings and file contents. Planning comes first and yields a plan; installing then
 * works on that same plan and leaves its failures in it, so a test reads its messages after both.
 * Snapshots of the game folder taken before a run show what changed. The fixture's one FileSystem
 * carries both calls, so a fault or log armed on it acts on the installer, while the helpers that
 * build the test data do not go through it. The last tests fail or kill the install at one
 * operation after another and then run the start-up scans to see what remains.
 */
#include "install/AddonInstall.h"

#include "install/AddonSource.h"
#include "support/ArchiveBuilder.h"
#include "support/FaultSweep.h"
#include "support/GameFolderBuilder.h"
#include "support/NoWindow.h"
#include "support/Recorders.h"
#include "support/ShownPaths.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrackInfoBuilder.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

using fixtures::ArchiveFormat;
using fixtures::ArchiveItem;
using fixtures::ItemKind;
using fixtures::listed;
using fixtures::Snapshot;
using fixtures::snapshot;

// Bytes a text-mode reader would mangle: CR LF, ^Z, NUL.
const std::string kBody = std::string("CAR\r\n\x1a\0body", 11);
const std::string kSkin(70000, '\xA5'); // more than one block

// A game with the car Vento installed and nothing else; archives are made on the local disk.
class AddonInstallTest : public ::testing::Test {
protected:
    // Runs before each test, and again from prepare() in the interruption tests once the game
    // folder has been emptied, so it must build everything it needs from nothing.
    void SetUp() override {
        fixtures::makeDirectories(game / "QX-EditCars/bak");
        fixtures::makeDirectories(game / "QX-EditTracks");
        fixtures::writeFile(game / "QX-EditCars/Vento/EditCar.car", "vento");
    }

    // Writes the archive into the download folder, outside the game folder, so a snapshot of the
    // game is the same whether taken before or after this call. The returned path is what a test
    // hands to the installer.
    std::string archive(const std::string& name, ArchiveFormat format,
                        const std::vector<ArchiveItem>& items,
                        const fixtures::ArchiveOptions& options = {}) {
        const std::string path = downloads / name;
        fixtures::writeArchive(path, format, items, options);
        return path;
    }

    // A car one folder too deep, a scenery and a file that belongs to neither.
    static std::vector<ArchiveItem> pack() {
        // One input for several rules: "Download" is a wrapper that must not show in the installed
        // path, readme.txt must be dropped, and the empty folder must be created although no file
        // lies in it. Alps sits at the top level, so both depths are covered at once.
        return {{"Download/readme.txt", "read me"},
                {"Download/Falcon GT/EditCar.car", kBody},
                {"Download/Falcon GT/skins/red.bmp", kSkin},
                {"Download/Falcon GT/empty/", "", ItemKind::Folder},
                {"Alps/EditTrack.sci", "track"},
                {"Alps/data/t.bin", "terrain"}};
    }
    // What a snapshot of the installed car must equal. The empty folder of pack() has no place
    // here, which is why the format test asks for it with is_directory.
    static Snapshot falcon() {
        return {{listed("EditCar.car"), kBody}, {listed("skins") + "/" + listed("red.bmp"), kSkin}};
    }
    static Snapshot alps() {
        return {{listed("EditTrack.sci"), "track"},
                {listed("data") + "/" + listed("t.bin"), "terrain"}};
    }

    // Plans and installs in one go, using the fixture's FileSystem for both. A fault set before
    // this call can therefore strike while planning as well as while unpacking; a test that wants
    // to tell the two apart calls planInstall and installPlanned itself.
    InstallPlan install(const std::vector<std::string>& archives,
                        const InstallLimits& limits = {}) {
        InstallPlan plan = planInstall(files, game.path(), archives);
        // The plan is changed here: failures found while unpacking, such as a disk error or a size
        // limit, are read from it afterwards through installMessages.
        installPlanned(plan, files, game.path(), unwatchedSteps(), limits);
        return plan;
    }

    // Nothing of an install stays in the game folder but what it installed.
    void expectNoInstallFolder() {
        // Looks at the top level of the game folder and matches a prefix, so an install folder is
        // found whatever follows the last dot, such as the "1" in "rumm.installing.1".
        for (const std::string& name : fixtures::sortedNames(game.path())) {
            EXPECT_FALSE(name.starts_with(listed("rumm.installing."))) << name;
        }
    }

    fixtures::TempDir game;
    fixtures::TempDir downloads{fixtures::Disk::Local};
    // GoogleTest builds a new fixture object for each test, so faults and logs set on this do not
    // carry over into the next one.
    FileSystem files;
};

// Runs the same pack through several formats, so that what gets installed cannot depend on the
// kind of archive it came in.
class ArchiveFormatTest : public AddonInstallTest,
                          public ::testing::WithParamInterface<ArchiveFormat> {};

TEST_P(ArchiveFormatTest, InstallsEachAddOnByteForByteAndNothingElse) {
    // The name is the same for each format and its extension tells nothing, so the format has to
    // be recognised from the contents.
    const std::string path = archive("pack.archive", GetParam(), pack());
    const Snapshot before = snapshot(game.path());
    // Planned separately from the install below, so that the game folder can be compared in
    // between. install() then makes a second plan of its own from the same archive.
    const InstallPlan plan = planInstall(files, game.path(), {path});
    ASSERT_EQ(plan.archives.size(), 1u);
    ASSERT_EQ(plan.archives[0].addons.size(), 2u);
    EXPECT_EQ(plan.archives[0].addons[0].found.folder, "Falcon GT");
    // 11 + 70000 = 70011 bytes: the car's two files. The readme beside the car's folder and the
    // empty folder inside it add nothing.
    EXPECT_EQ(plan.archives[0].addons[0].found.size, kBody.size() + kSkin.size());
    EXPECT_EQ(plan.archives[0].addons[1].found.kind, AddonKind::Scenery);
    EXPECT_EQ(snapshot(game.path()), before) << "planning changes nothing";

    InstallPlan done = install({path});
    EXPECT_TRUE(done.everythingInstalls());
    EXPECT_TRUE(installMessages(done).empty());
    EXPECT_EQ(snapshot(game / "QX-EditCars/Falcon GT"), falcon());
    EXPECT_TRUE(std::filesystem::is_directory(game / "QX-EditCars/Falcon GT/empty"));
    EXPECT_EQ(snapshot(game / "QX-EditTracks/Alps"), alps());
    // The whole game folder is compared, not just the two add-ons: the state before plus their
    // files. A readme.txt copied along, or a change to Vento, would show up as a differing path.
    Snapshot expected = before;
    for (const auto& [file, bytes] : falcon()) {
        expected[listed("QX-EditCars") + "/" + listed("Falcon GT") + "/" + file] = bytes;
    }
    for (const auto& [file, bytes] : alps()) {
        expected[listed("QX-EditTracks") + "/" + listed("Alps") + "/" + file] = bytes;
    }
    EXPECT_EQ(fixtures::differingPaths(snapshot(game.path()), expected),
              std::vector<std::string>{});
    expectNoInstallFolder();
}

std::string formatName(const ::testing::TestParamInfo<ArchiveFormat>& info) {
    // Indexed by the enumerator's value, so the names must stand in the order of ArchiveFormat,
    // and a new format needs its name added here before it is used as a parameter.
    static const std::array<const char*, 4> kNames = {"Zip", "SevenZip", "TarGz", "Ustar"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveFormatTest,
                         ::testing::Values(ArchiveFormat::Zip, ArchiveFormat::SevenZip,
                                           ArchiveFormat::TarGz),
                         formatName);

// One folder name on its way through an archive: "written" holds the bytes given to the archive
// writer, "installedAs" the UTF-8 name expected in the plan and on the disk. The two differ where
// a code page has to be converted.
struct NameCase {
    const char* name;
    ArchiveFormat format;
    // Handed to the archive writer as the first of its options. It is false where the case wants
    // the name stored the format's regular way, and true where the bytes go in as they are,
    // without a mark that tells their encoding.
    bool rawNames;
    std::string written;
    std::string installedAs;
};

class ArchiveNameTest : public AddonInstallTest, public ::testing::WithParamInterface<NameCase> {};

// UTF-8 where the archive marks or holds it, else the archive's code page; on disk as UTF-8.
// The same on Linux and on Windows, whose libarchive hands names over differently: a marked
// name of Latin-1 letters only and stored UTF-8 bytes look alike there.
TEST_P(ArchiveNameTest, InstallsUnderTheNameAsUtf8) {
    const NameCase& c = GetParam();
    const std::string path =
        archive("names.archive", c.format, {{c.written + "/EditCar.car", "car"}}, {c.rawNames, {}});
    const InstallPlan plan = install({path});
    // front() is evaluated only if the assertion fails, because GoogleTest builds the streamed
    // text in the failing branch. On success the list is empty and has no front.
    ASSERT_TRUE(plan.everythingInstalls()) << installMessages(plan).front();
    EXPECT_EQ(plan.archives[0].addons[0].found.folder, c.installedAs);
    EXPECT_EQ(fixtures::readFile(game / ("QX-EditCars/" + c.installedAs + "/EditCar.car")), "car");
}

// Unmarked names are taken as UTF-8 if their bytes form valid UTF-8, else by code page. "Caf\x82"
// is not valid, as \x82 cannot start a character; in the DOS code page it is e with an acute
// accent, U+00E9, hence "\xC3\xA9". The tar case reaches the same letter from \xE9 in
// Windows-1252. In "\xC9lan" the \xC9 announces a second byte, but "l" is none, so it is the DOS
// box corner U+2554, "\xE2\x95\x94"; read as Latin-1 it would wrongly become an accented capital
// E.
INSTANTIATE_TEST_SUITE_P(
    Names, ArchiveNameTest,
    ::testing::Values(
        NameCase{"ZipMarkedUtf8", ArchiveFormat::Zip, false, "Citro\xC3\xABn", "Citro\xC3\xABn"},
        NameCase{"SevenZip", ArchiveFormat::SevenZip, false, "Citro\xC3\xABn", "Citro\xC3\xABn"},
        NameCase{"TarGz", ArchiveFormat::TarGz, false, "Citro\xC3\xABn", "Citro\xC3\xABn"},
        NameCase{"ZipInTheDosCodePage", ArchiveFormat::Zip, true, "Caf\x82", "Caf\xC3\xA9"},
        NameCase{"TarInWindows1252", ArchiveFormat::Ustar, true, "Caf\xE9", "Caf\xC3\xA9"},
        NameCase{"ZipHoldingUnmarkedUtf8", ArchiveFormat::Zip, true, "Citro\xC3\xABn",
                 "Citro\xC3\xABn"},
        NameCase{"TarHoldingUtf8", ArchiveFormat::Ustar, true, "Citro\xC3\xABn", "Citro\xC3\xABn"},
        NameCase{"ZipMarkedUtf8BeyondLatin1", ArchiveFormat::Zip, false,
                 "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
                 "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
        NameCase{"ZipInTheDosCodePageLookingLikeLatin1", ArchiveFormat::Zip, true, "\xC9lan",
                 "\xE2\x95\x94lan"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the places where a name can be taken: the backup folder, the folder of installed add-ons,
// and an archive earlier in the same plan. Each clash differs in letter case, so an exact
// comparison of names would miss them all.
TEST_F(AddonInstallTest, ATakenNameRefusesThatAddOnAndTheOthersStillInstall) {
    // A name is taken for a car even if it is only in the backup folder; QX-EditCars itself holds
    // no Falcon GT here.
    fixtures::makeDirectories(game / "QX-EditCars/bak/FALCON GT");
    fixtures::makeDirectories(game / "QX-EditTracks/alps");
    const std::string first = archive("pack.zip", ArchiveFormat::Zip,
                                      {{"Falcon GT/EditCar.car", "car"},
                                       {"Alps/EditTrack.sci", "track"},
                                       {"Kestrel/EditCar.car", "kestrel"}});
    // Neither car gets in: KESTREL meets the Kestrel of the first archive, which is not on the
    // disk when the plan is made, and vento meets the car that SetUp() installed.
    const std::string second =
        archive("again.zip", ArchiveFormat::Zip,
                {{"KESTREL/EditCar.car", "other"}, {"vento/EditCar.car", "other"}});
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({first, second});
    EXPECT_FALSE(plan.everythingInstalls());
    // Messages follow the order of the archives given and of the entries in them. Each quotes the
    // add-on's name as its archive spells it and, where the disk is the obstacle, the name already
    // there.
    EXPECT_EQ(installMessages(plan),
              (std::vector<std::string>{
                  "Car \"Falcon GT\" of \"pack.zip\" is not installed: \"" +
                      fixtures::shown("QX-EditCars/bak") + "\" already holds \"" +
                      listed("FALCON GT") + "\".",
                  "Scenery \"Alps\" of \"pack.zip\" is not installed: \"QX-EditTracks\" already "
                  "holds \"alps\".",
                  "Car \"KESTREL\" of \"again.zip\" is not installed: \"pack.zip\" installs a car "
                  "of that name.",
                  "Car \"vento\" of \"again.zip\" is not installed: \"QX-EditCars\" already holds "
                  "\"" +
                      listed("Vento") + "\"."}));
    // Of the five add-ons offered only the first archive's Kestrel gets in, and with the content
    // "kestrel", not the "other" of its rival from the second archive.
    Snapshot expected = before;
    expected[listed("QX-EditCars") + "/" + listed("Kestrel") + "/" + listed("EditCar.car")] =
        "kestrel";
    EXPECT_EQ(fixtures::differingPaths(snapshot(game.path()), expected),
              std::vector<std::string>{});
    expectNoInstallFolder();
}

// Cars and sceneries go to different folders: one of each may bear the same name.
TEST_F(AddonInstallTest, ACarAndASceneryMayShareAName) {
    const std::string car = archive("car.zip", ArchiveFormat::Zip, {{"Alps/EditCar.car", "car"}});
    const std::string scenery =
        archive("scenery.zip", ArchiveFormat::Zip, {{"Alps/EditTrack.sci", "track"}});
    // Both archives go into one plan, so this covers the check between archives as well as the
    // check against the disk: each has to compare names within one kind of add-on.
    const InstallPlan plan = install({car, scenery});
    EXPECT_EQ(installMessages(plan), std::vector<std::string>{});
    EXPECT_EQ(fixtures::readFile(game / "QX-EditCars/Alps/EditCar.car"), "car");
    EXPECT_EQ(fixtures::readFile(game / "QX-EditTracks/Alps/EditTrack.sci"), "track");
}

// Windows takes "\xC3\x89lan" and "\xC3\xA9lan" for one name as it takes "A" and "a".
TEST_F(AddonInstallTest, ANameTakenInALetterCaseBeyondAToZIsTaken) {
    // \xC3\x89 and \xC3\xA9 are the capital and small form of the same accented letter. Folding
    // just A to Z would leave them different and let the second car in.
    fixtures::writeFile(game / "QX-EditCars/\xC3\x89lan/EditCar.car", "installed");
    const std::string path =
        archive("pack.zip", ArchiveFormat::Zip, {{"\xC3\xA9lan/EditCar.car", "other"}});
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({path});
    const std::vector<std::string> messages = installMessages(plan);
    ASSERT_EQ(messages.size(), 1u);
    // Compared up to "already holds", which leaves open how the disk spells the name it reports.
    EXPECT_TRUE(messages[0].starts_with("Car \"\xC3\xA9lan\" of \"pack.zip\" is not installed: "
                                        "\"QX-EditCars\" already holds "))
        << messages[0];
    EXPECT_EQ(snapshot(game.path()), before);
    expectNoInstallFolder();
}

// One archive that must be turned down: the entries that spoil it and the exact message expected.
// The options can be left out, since just the encrypted case needs them.
struct UnsafeCase {
    const char* name;
    ArchiveFormat format;
    std::vector<ArchiveItem> items;
    std::string message;
    fixtures::ArchiveOptions options{};
};

class UnsafeArchiveTest : public AddonInstallTest,
                          public ::testing::WithParamInterface<UnsafeCase> {};

// Refused whole before anything is written, with the reason; other archives still install.
TEST_P(UnsafeArchiveTest, IsRefusedWholeAndWritesNothing) {
    const UnsafeCase& c = GetParam();
    // Every case starts with a sound car, followed by the entries that spoil the archive. If the
    // installer skipped a bad entry and went on, Falcon would appear in the game folder and the
    // snapshots would differ.
    std::vector<ArchiveItem> items = {{"Falcon/EditCar.car", "car"}};
    items.insert(items.end(), c.items.begin(), c.items.end());
    const std::string path = archive("bad.archive", c.format, items, c.options);
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({path});
    // Exactly one message is expected, for the archive as a whole, with none added for the Falcon
    // car inside it.
    EXPECT_EQ(installMessages(plan), std::vector<std::string>{c.message});
    EXPECT_EQ(snapshot(game.path()), before);
    expectNoInstallFolder();
}

// In DotDot the first ".." only leaves Falcon, while the second climbs above the folder being
// unpacked into, so the path must be judged as a whole. AUX.bmp is refused because Windows
// reserves device names even with an extension. The clash beyond A to Z is between two add-on
// folders, the one in Skin.bmp between two files of one folder. The Encrypted options are raw
// names off, then the password.
INSTANTIATE_TEST_SUITE_P(
    Archives, UnsafeArchiveTest,
    ::testing::Values(
        UnsafeCase{"DotDot",
                   ArchiveFormat::TarGz,
                   {{"Falcon/../../escaped", "x"}},
                   "\"bad.archive\" is refused: its entry \"Falcon/../../escaped\" would land "
                   "outside the add-on's folder (a \"..\" part)."},
        UnsafeCase{"Absolute",
                   ArchiveFormat::TarGz,
                   {{"/tmp/escaped", "x"}},
                   "\"bad.archive\" is refused: its entry \"/tmp/escaped\" would land outside the "
                   "add-on's folder (an absolute path)."},
        UnsafeCase{"Symlink",
                   ArchiveFormat::TarGz,
                   {{"Falcon/skin", "/etc", ItemKind::Symlink}},
                   "\"bad.archive\" holds the link \"Falcon/skin\". Add-ons hold no links."},
        UnsafeCase{"Hardlink",
                   ArchiveFormat::TarGz,
                   {{"Falcon/copy", "Falcon/EditCar.car", ItemKind::Hardlink}},
                   "\"bad.archive\" holds the link \"Falcon/copy\". Add-ons hold no links."},
        UnsafeCase{"Fifo",
                   ArchiveFormat::TarGz,
                   {{"Falcon/pipe", "", ItemKind::Fifo}},
                   "\"bad.archive\" holds \"Falcon/pipe\", which is no file or folder."},
        UnsafeCase{"NamesDifferingInCase",
                   ArchiveFormat::Zip,
                   {{"Falcon/Skin.bmp", "a"}, {"Falcon/SKIN.BMP", "b"}},
                   "\"bad.archive\" holds \"Skin.bmp\" and \"SKIN.BMP\" in one folder, which "
                   "Windows takes for one name."},
        UnsafeCase{"DeviceName",
                   ArchiveFormat::Zip,
                   {{"Falcon/AUX.bmp", "x"}},
                   "\"bad.archive\" is refused: its entry \"Falcon/AUX.bmp\" has the name "
                   "\"AUX.bmp\", which Windows cannot hold."},
        UnsafeCase{"NamesDifferingInLetterCaseBeyondAToZ",
                   ArchiveFormat::Zip,
                   {{"\xC3\x89lan/EditCar.car", "a"}, {"\xC3\xA9lan/EditCar.car", "b"}},
                   "\"bad.archive\" holds \"\xC3\x89lan\" and \"\xC3\xA9lan\" in one folder, "
                   "which Windows takes for one name."},
        UnsafeCase{"Encrypted",
                   ArchiveFormat::Zip,
                   {{"Falcon/skin.bmp", "secret"}},
                   "\"bad.archive\" is protected by a password. The manager cannot unpack it; "
                   "unpack it with the program that made it.",
                   {false, "password"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four inputs fail or succeed independently: no archive at all, one cut short, a readable one
// without an add-on, and a good one. The good one comes last, so the earlier failures must not end
// the run.
TEST_F(AddonInstallTest, WhatIsNoArchiveOrIsDamagedIsNamedAndTheRestInstalls) {
    const std::string text = downloads / "notes.txt";
    fixtures::writeFile(text, "just some notes, no archive\n");
    const std::string whole =
        archive("whole.tar.gz", ArchiveFormat::TarGz, {{"Falcon/EditCar.car", kSkin + kSkin}});
    std::string bytes = fixtures::readFile(whole);
    const std::string cut = downloads / "cut.tar.gz";
    // The first half keeps the start of the file, so it is still recognised as an archive and the
    // fault shows only when its data ends too early. That is what separates "is damaged" from "is
    // not an archive".
    fixtures::writeFile(cut, bytes.substr(0, bytes.size() / 2));
    const std::string empty = archive("empty.zip", ArchiveFormat::Zip, {{"docs/readme.txt", "x"}});
    const std::string good =
        archive("good.7z", ArchiveFormat::SevenZip, {{"Kestrel/EditCar.car", "k"}});

    const InstallPlan plan = install({text, cut, empty, good});
    const std::vector<std::string> messages = installMessages(plan);
    // Three messages for four inputs, in the order given: an archive that installs adds none.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].starts_with("\"notes.txt\" is not an archive the manager can read"))
        << messages[0];
    EXPECT_TRUE(messages[1].starts_with("\"cut.tar.gz\" is damaged")) << messages[1];
    EXPECT_EQ(messages[2], "\"empty.zip\" holds no car (a folder with EditCar.car) and no "
                           "scenery (a folder with EditTrack.sci).");
    EXPECT_FALSE(std::filesystem::exists(game / "QX-EditCars/Falcon"));
    EXPECT_EQ(fixtures::readFile(game / "QX-EditCars/Kestrel/EditCar.car"), "k");
    expectNoInstallFolder();
}

// The archive is read through the platform's files, so a disk that fails it is told as such.
TEST_F(AddonInstallTest, AnArchiveTheDiskCannotReadIsNamedWithTheReason) {
    const std::string path = archive("pack.zip", ArchiveFormat::Zip, pack());
    // Set after the archive has been written and before planning, so the first to meet the fault
    // is the installer's own reading. A read error must not be reported as a damaged archive.
    files.faults().failPath(path);
    const InstallPlan plan = install({path});
    const std::vector<std::string> messages = installMessages(plan);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("\"pack.zip\" cannot be read: ")) << messages[0];
    // The short name opens the message; the full path must follow in the reason.
    EXPECT_NE(messages[0].find(path), std::string::npos) << messages[0];
    expectNoInstallFolder();
}

// Each add-on's car or track file is read as the start-up reads it before anything is written;
// one that cannot be read still installs, and the player is told which before saying yes.
TEST_F(AddonInstallTest, AnAddOnWhoseFileCannotBeReadIsNamedAndStillInstalls) {
    // A well-formed car and track are paired with copies cut short, half of the car file and the
    // first 12 bytes of the track file. Two warnings for four add-ons then show that the good ones
    // are not warned about.
    const std::string car = fixtures::carFile({"GT", "Falcon GT", 3});
    const std::string track = fixtures::trackInfoFile(fixtures::ScenerySpec{"alps", "Alps"});
    const std::string path = archive("pack.zip", ArchiveFormat::Zip,
                                     {{"Falcon/EditCar.car", car},
                                      {"Broken/EditCar.car", car.substr(0, car.size() / 2)},
                                      {"Alps/EditTrack.sci", track},
                                      {"Dunes/EditTrack.sci", track.substr(0, 12)}});
    const InstallPlan plan = install({path});
    // Warnings are kept apart from installMessages and do not count as failures, so a plan with
    // two unreadable files still reports that everything installs.
    EXPECT_TRUE(plan.everythingInstalls());
    const std::vector<std::string> warnings = installWarnings(plan);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].starts_with("Car \"Broken\" of \"pack.zip\" installs, but its "
                                        "EditCar.car cannot be read ("))
        << warnings[0];
    EXPECT_TRUE(warnings[1].starts_with("Scenery \"Dunes\" of \"pack.zip\" installs, but its "
                                        "EditTrack.sci cannot be read ("))
        << warnings[1];
    // The unreadable file arrives with exactly the bytes the archive held.
    EXPECT_EQ(fixtures::readFile(game / "QX-EditCars/Broken/EditCar.car"),
              car.substr(0, car.size() / 2));
}

// The player knows the archive and its entries, not the folder the install unpacks in.
TEST_F(AddonInstallTest, ADiskFailureWhileUnpackingNamesTheArchiveAndTheEntry) {
    const std::string path = archive("pack.zip", ArchiveFormat::Zip, pack());
    // The path follows the installer's own layout: the numbered install folder, "cars", then the
    // add-on without the "Download" wrapper. If that layout changes, this must change with it, or
    // the fault is not met and the expected message does not come.
    files.faults().failPath(game / "rumm.installing.1/cars/Falcon GT/skins/red.bmp");
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({path});
    EXPECT_EQ(installMessages(plan),
              std::vector<std::string>{"\"pack.zip\": \"Download/Falcon GT/skins/red.bmp\" could "
                                       "not be unpacked: Input/output error. Nothing of it was "
                                       "installed."});
    // Alps had no fault of its own, yet it must be absent too: a failure while unpacking drops the
    // whole archive, unlike a taken name, which costs a single add-on.
    EXPECT_EQ(snapshot(game.path()), before);
    expectNoInstallFolder();
}

// Every unpacked file is on the disk before the first add-on takes its name; the disk is
// flushed once for all of them where the system can, not once a file.
TEST_F(AddonInstallTest, TheUnpackedFilesAreDurableBeforeTheFirstAddOnMoves) {
    const std::string path = archive("pack.zip", ArchiveFormat::Zip, pack());
    // Planned before the log starts, so that what is logged belongs to the install alone.
    InstallPlan plan = planInstall(files, game.path(), {path});
    files.faults().startLog();
    installPlanned(plan, files, game.path());
    ASSERT_TRUE(plan.everythingInstalls());
    std::vector<FileOperation> order;
    for (const LoggedOperation& logged : files.faults().log()) {
        const FileOperation operation = logged.operation;
        if (logged.path.ends_with("rumm.install-marker")) {
            continue; // written before anything is unpacked, and made durable with it
        }
        if (operation == FileOperation::Write || operation == FileOperation::SyncDisk ||
            operation == FileOperation::SyncFile || operation == FileOperation::Move) {
            // Runs of the same operation shrink to one entry, so the number of files does not
            // matter but the order does: Write, Write, SyncDisk, Move, Move becomes Write,
            // SyncDisk, Move. Flushing after each file would leave Write, SyncFile, Write and so
            // fail the comparison.
            if (order.empty() || order.back() != operation) {
                order.push_back(operation);
            }
        }
    }
#ifdef _WIN32 // no flush of a whole disk: each file in turn, after all are written
    const std::vector<FileOperation> expected = {FileOperation::Write, FileOperation::SyncDisk,
                                                 FileOperation::SyncFile, FileOperation::Move};
#else
    const std::vector<FileOperation> expected = {FileOperation::Write, FileOperation::SyncDisk,
                                                 FileOperation::Move};
#endif
    EXPECT_EQ(order, expected);
}

// A folder unpacked by hand installs as an archive of it would; the folder itself is copied,
// not moved, and the player's copy stays as it was.
TEST_F(AddonInstallTest, AnUnpackedFolderInstallsAsItsArchiveWouldAndStaysAsItWas) {
    fixtures::writeFolder(downloads / "Pack", pack());
    fixtures::writeFolder(downloads / "Eagle", {{"EditCar.car", "eagle"}});
    const Snapshot downloaded = snapshot(downloads.path());
    // Two shapes of folder: Pack holds add-ons further down, while Eagle is itself the car, with
    // EditCar.car directly inside. The trailing slash on "Eagle/" must not end up in the name,
    // which for such a folder is also the name it installs under.
    const InstallPlan plan = install({downloads / "Pack", downloads / "Eagle/"});
    EXPECT_TRUE(plan.everythingInstalls()) << testing::PrintToString(installMessages(plan));
    ASSERT_EQ(plan.archives.size(), 2u);
    EXPECT_EQ(plan.archives[1].shownName, "Eagle");
    // The order differs from the archive's: there Falcon GT came first, as its entries were
    // written first, while here the car is at index 1.
    ASSERT_EQ(plan.archives[0].addons.size(), 2u); // in listing order: Alps, then Download
    EXPECT_EQ(plan.archives[0].addons[1].found.folder, "Falcon GT");
    EXPECT_EQ(plan.archives[0].addons[1].found.size, kBody.size() + kSkin.size());
    EXPECT_EQ(snapshot(game / "QX-EditCars/Falcon GT"), falcon());
    EXPECT_EQ(snapshot(game / "QX-EditTracks/Alps"), alps());
    EXPECT_EQ(fixtures::readFile(game / "QX-EditCars/Eagle/EditCar.car"), "eagle");
    // Taken over the whole download folder, so a file moved out, changed or left behind there
    // would show.
    EXPECT_EQ(snapshot(downloads.path()), downloaded);
    expectNoInstallFolder();
}

TEST_F(AddonInstallTest, AFolderTheDiskCannotReadIsNamedWithTheEntry) {
    fixtures::writeFolder(downloads / "Pack", pack());
    // Set on the player's own file, not on a copy in the install folder, so this is a failure to
    // read. The message names the entry starting from the chosen folder, "Pack/...", rather than
    // by its full path.
    files.faults().failPath(downloads / "Pack/Download/Falcon GT/skins/red.bmp");
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({downloads / "Pack"});
    EXPECT_EQ(installMessages(plan),
              std::vector<std::string>{"\"Pack\": \"Pack/Download/Falcon GT/skins/red.bmp\" "
                                       "cannot be read: Input/output error."});
    EXPECT_EQ(snapshot(game.path()), before);
}

#ifndef _WIN32
// What an archive may not hold, a folder may not either, named as the archive's entry would be;
// a pipe is refused without waiting for a writer.
TEST_F(AddonInstallTest, AFolderHoldingWhatNoArchiveMayIsRefusedWhole) {
    struct Case {
        ArchiveItem item;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"Falcon/skin", "/etc", ItemKind::Symlink},
         "\"bad\" holds the link \"bad/Falcon/skin\". Add-ons hold no links."},
        {{"Falcon/pipe", "", ItemKind::Fifo},
         "\"bad\" holds \"bad/Falcon/pipe\", which is no file or folder."},
        {{"Falcon/AUX.bmp", "x"},
         "\"bad\" is refused: its entry \"bad/Falcon/AUX.bmp\" has the name \"AUX.bmp\", "
         "which Windows cannot hold."},
        {{"Falcon/SKIN.BMP", "b"},
         "\"bad\" holds \"SKIN.BMP\" and \"skin.bmp\" in one folder, which Windows takes for "
         "one name."},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since an offending entry left from the case before would be
        // refused again and hide the one under test. The game folder can be shared, as no case may
        // change it.
        const fixtures::TempDir folder{fixtures::Disk::Local};
        fixtures::writeFolder(folder / "bad",
                              {{"Falcon/EditCar.car", "car"}, {"Falcon/skin.bmp", "a"}});
        // Adds the offending entry to the sound folder written just before; the Falcon car stays
        // in place beside it.
        fixtures::writeFolder(folder / "bad", {c.item});
        const Snapshot before = snapshot(game.path());
        // In the last case the message names SKIN.BMP first although skin.bmp was written first: a
        // folder is taken in listing order, an archive in the order of its entries.
        EXPECT_EQ(installMessages(install({folder / "bad"})), std::vector<std::string>{c.message});
        EXPECT_EQ(snapshot(game.path()), before) << c.item.name;
    }
}
#endif

// A folder at the root of a disk holds no add-on of its own, and is not walked to find one.
TEST_F(AddonInstallTest, AWholeDiskIsRefusedAsNoAddOnFolder) {
    // Taken from the game folder's own path, so the root exists on whichever system runs the test:
    // "/" on Linux, a drive with a slash on Windows.
    const std::string root = std::filesystem::path(game.path()).root_path().generic_string();
    EXPECT_EQ(
        installMessages(planInstall(files, game.path(), {root})),
        std::vector<std::string>{"\"" + root + "\" is a whole disk, not an add-on's folder."});
}

// Windows names a disk's root "D:" ("D:\\" ends in the same name): refused on the name, so that
// the rule holds wherever the tests run; a folder called "D" is a folder.
TEST(WholeDiskName, ADriveIsNoAddOnFolderButAFolderCalledDIs) {
    const fixtures::TempDir folder;
    FileSystem files;
    // Both calls pass the same files and the same folder, so the colon in the name is all that
    // decides between the exception and a source.
    EXPECT_THROW(openAddonSource(files, folder.path(), "D:"), ArchiveError);
    EXPECT_NE(openAddonSource(files, folder.path(), "D"), nullptr);
}

// One limit per case is meant to trip, with the other set out of reach: a ratio of 1000000 cannot
// stop 3 MB from an archive of several hundred bytes, and a size of 1 << 40 is far above 3 MB.
struct BombCase {
    const char* name;
    InstallLimits limits;
    std::string message;
    std::size_t files = 1; // the 3 MB of zeros split over this many files
};

class ArchiveBombTest : public AddonInstallTest, public ::testing::WithParamInterface<BombCase> {};

// Counted on the bytes unpacked, whatever the header claims; nothing of the archive stays.
TEST_P(ArchiveBombTest, IsStoppedAsItUnpacksAndInstallsNothing) {
    std::vector<ArchiveItem> items = {{"Falcon/EditCar.car", "car"}};
    for (std::size_t i = 0; i < GetParam().files; ++i) {
        // 3 << 20 is 3145728 bytes, in one file or as three of 1048576. With a limit of 2 << 20,
        // or 2097152, none of the three is too large by itself, so the case passes only if the
        // bytes are added up across the archive. Zeros compress so well that the same data also
        // exceeds 100 times the archive's size.
        items.push_back({"Falcon/zeros" + std::to_string(i) + ".bin",
                         std::string((std::size_t{3} << 20) / GetParam().files, '\0')});
    }
    const std::string path = archive("big.zip", ArchiveFormat::Zip, items);
    const Snapshot before = snapshot(game.path());
    const InstallPlan plan = install({path}, GetParam().limits);
    // The limits take effect while unpacking, so by then files may already be in the install
    // folder. The checks below show that they are removed again.
    EXPECT_EQ(installMessages(plan), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(snapshot(game.path()), before);
    expectNoInstallFolder();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ArchiveBombTest,
    ::testing::Values(BombCase{"TooLarge",
                               {std::uint64_t{2} << 20, 1000000, 0},
                               "\"big.zip\" would unpack to more than 2 MB, more than any add-on "
                               "needs. Nothing of it was installed."},
                      BombCase{"TooLargeOverSeveralFiles",
                               {std::uint64_t{2} << 20, 1000000, 0},
                               "\"big.zip\" would unpack to more than 2 MB, more than any add-on "
                               "needs. Nothing of it was installed.",
                               3},
                      BombCase{"RatioNoAddOnHas",
                               {std::uint64_t{1} << 40, 100, 1 << 20},
                               "\"big.zip\" unpacks to more than 100 times its own size, as no "
                               "add-on does (an archive bomb). Nothing of it was installed."},
                      BombCase{"RatioOverSeveralFiles",
                               {std::uint64_t{1} << 40, 100, 1 << 20},
                               "\"big.zip\" unpacks to more than 100 times its own size, as no "
                               "add-on does (an archive bomb). Nothing of it was installed.",
                               3}),
    [](const auto& info) { return std::string(info.param.name); });

// What any interruption may leave, once the next start has run: each add-on whole or absent,
// no install folder.
class InstallInterruptedTest : public AddonInstallTest {
protected:
    // Puts the game folder back to its starting state between runs of a sweep, so that what one
    // interrupted run left cannot help or hinder the next. The archive lies in the download folder
    // and survives, so it is built just once per test.
    void prepare() {
        std::filesystem::remove_all(game / "QX-EditCars/Falcon GT");
        std::filesystem::remove_all(game / "QX-EditTracks/Alps");
        for (const std::string& name : fixtures::sortedNames(game.path())) {
            std::filesystem::remove_all(game / name);
        }
        SetUp();
    }
    // Plays the next start of the program after the interrupted operation n. It uses a platform of
    // its own instead of the fixture's FileSystem, so a fault still armed there does not reach the
    // scans.
    void expectWholeOrAbsentAfterTheNextStart(int n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        Catalogue catalogue;
        catalogue.gameRoot = game.path();
        fixtures::RecordingPlatform next;
        fixtures::NoWindow window(catalogue);
        Platform platform = next.platform();
        // This must come before the checks: an interrupted install may leave its folder behind,
        // and the start-up scans are what has to deal with it.
        runStartupScans(catalogue, platform, window);
        expectNoInstallFolder();
        for (const auto& [folder, whole] : {std::pair{game / "QX-EditCars/Falcon GT", falcon()},
                                            std::pair{game / "QX-EditTracks/Alps", alps()}}) {
            // Each add-on is judged by itself, so the car may be in place while the scenery is
            // not. A folder that exists with a file missing, cut short or added fails.
            EXPECT_TRUE(!std::filesystem::exists(folder) || snapshot(folder) == whole)
                << n << ": " << folder;
        }
    }
};

TEST_F(InstallInterruptedTest, AFailureAtAnyOperationLeavesEachAddOnWholeOrAbsent) {
    const std::string path = archive("pack.zip", ArchiveFormat::Zip, pack());
    // The sweep gets the FileSystem to fail its operations in turn, and around each run calls
    // prepare() and the check. Preparing goes through other helpers, so it is not among the
    // operations that fail.
    const int operations = fixtures::sweepFailures(
        files, [&] { prepare(); },
        [&] {
            InstallPlan plan = install({path});
            // A failure must not pass in silence, nor may a success carry a message: whichever
            // operation fails, the plan's verdict and its messages have to agree.
            EXPECT_EQ(plan.everythingInstalls(), installMessages(plan).empty());
        },
        [&](int n) { expectWholeOrAbsentAfterTheNextStart(n); });
    // A lower bound on the operations covered. Without it, a sweep that ended after a few would
    // pass while testing next to nothing.
    EXPECT_GT(operations, 15);
}

TEST_F(InstallInterruptedTest, AKillAtAnyOperationLeavesEachAddOnWholeOrAbsent) {
    const std::string path = archive("pack.zip", ArchiveFormat::Zip, pack());
    const int operations =
        fixtures::sweepKills([&] { prepare(); },
                             [&](int n) {
                                 // Here the run arms the fault itself, with the number the sweep
                                 // passes in, and must do so before install(). The returned plan
                                 // is ignored, because a killed process has no one left to report
                                 // to; what counts is the state on the disk.
                                 files.faults().endProcessAt(n);
                                 install({path});
                             },
                             [&](int n) { expectWholeOrAbsentAfterTheNextStart(n); });
    EXPECT_GT(operations, 15);
}

} // namespace
} // namespace zelk
