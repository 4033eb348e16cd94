#include "platform/FileSystem.h"

#include "platform/IoError.h"
#include "platform/StagedFile.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace zelk {
namespace {

class FileSystemTest : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(FileSystemTest, FixedNamesAreFoundWhateverTheirLetterCase) {
    fixtures::writeFile(dir / "QX-EDITCARS/Alpha/editcar.CAR", "x");
    EXPECT_EQ(files.locate(dir.path(), {"QX-EditCars", "Alpha", "EditCar.car"}),
              dir / "QX-EDITCARS/Alpha/editcar.CAR");
    // A missing name keeps its given spelling, so that it is created that way.
    EXPECT_EQ(files.locate(dir.path(), {"QX-EditCars", "bak"}), dir / "QX-EDITCARS/bak");
}

#ifndef _WIN32
TEST_F(FileSystemTest, ExactSpellingWinsOverACaseVariant) {
    fixtures::makeDirectories(dir / "ALPHA");
    fixtures::makeDirectories(dir / "Alpha");
    EXPECT_EQ(files.lookup(dir.path(), "Alpha"), dir / "Alpha");
    EXPECT_EQ(files.lookup(dir.path(), "ALPHA"), dir / "ALPHA");
}
#else
// Windows holds one spelling of a name, and finds it by any: the look-up gives the disk's.
TEST_F(FileSystemTest, AnySpellingFindsTheOneOnDisk) {
    fixtures::makeDirectories(dir / "ALPHA");
    fixtures::makeDirectories(dir / "Alpha");
    EXPECT_EQ(fixtures::sortedNames(dir.path()), std::vector<std::string>{"ALPHA"});
    EXPECT_EQ(files.lookup(dir.path(), "Alpha"), dir / "ALPHA");
    EXPECT_EQ(files.lookup(dir.path(), "alpha"), dir / "ALPHA");
    EXPECT_EQ(files.findFile(dir.path(), "Alpha"), "");
    EXPECT_EQ(files.lookup(dir.path(), "Beta"), dir / "Beta");
    // Windows' search would take these as wildcards and find ALPHA.
    for (const char* pattern : {"AL*", "ALPH?", "ALPH<", "ALPHA\"*"}) {
        EXPECT_EQ(files.lookup(dir.path(), pattern), dir / pattern);
    }
}
#endif

// Scans open and find files the way lookup() finds names, and only regular files count.
TEST_F(FileSystemTest, FilesAreOpenedAndFoundAsLookUpFindsThem) {
    fixtures::writeFile(dir / "exact/EditCar.car", "exact");
    fixtures::writeFile(dir / "variant/editcar.CAR", "variant");
    fixtures::makeDirectories(dir / "folder/EditCar.car");
#ifndef _WIN32
    // Variants beside the exact spelling, which a disk that tells letter case apart can hold.
    fixtures::writeFile(dir / "exact/EDITCAR.CAR", "variant");
    fixtures::writeFile(dir / "folder/EDITCAR.CAR", "shadowed by the folder");
#endif
    fixtures::makeDirectories(dir / "none");
    struct Case {
        const char* folder;
        const char* found; // empty: no file
    };
    const Case cases[] = {{"exact", "exact/EditCar.car"},
                          {"variant", "variant/editcar.CAR"},
                          {"folder", ""},
                          {"none", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string expected = *c.found ? dir / c.found : std::string();
        EXPECT_EQ(files.findFile(dir / c.folder, "EditCar.car"), expected);
        std::optional<InputFile> opened = files.openFile(dir / c.folder, "EditCar.car");
        ASSERT_EQ(opened.has_value(), !expected.empty());
        if (opened) {
            EXPECT_EQ(opened->path(), expected);
            EXPECT_EQ(opened->readSome(100), fixtures::readFile(expected));
        }
    }
}

TEST_F(FileSystemTest, MoveOntoAnExistingTargetInAnyCaseFailsAndChangesNothing) {
    fixtures::writeFile(dir / "cars/Alpha/EditCar.car", "installed");
    fixtures::writeFile(dir / "bak/aLPHA/EditCar.car", "parked");
    FolderPairMover mover(files, dir / "cars", dir / "bak");
    EXPECT_THROW(mover.move("Alpha", true), IoError);
    EXPECT_EQ(fixtures::readFile(dir / "cars/Alpha/EditCar.car"), "installed");
    EXPECT_EQ(fixtures::readFile(dir / "bak/aLPHA/EditCar.car"), "parked");
    EXPECT_EQ(fixtures::sortedNames(dir / "bak"), std::vector<std::string>{"aLPHA"});

    fixtures::writeFile(dir / "bak/Beta/EditCar.car", "exact");
    fixtures::writeFile(dir / "cars/Beta/EditCar.car", "other");
    FolderPairMover again(files, dir / "cars", dir / "bak");
    EXPECT_THROW(again.move("Beta", true), IoError);
    EXPECT_EQ(fixtures::readFile(dir / "bak/Beta/EditCar.car"), "exact");
}

TEST_F(FileSystemTest, MoveToAFreeNameMovesTheFolderWithItsContents) {
    fixtures::writeFile(dir / "cars/Alpha/EditCar.car", "installed");
    fixtures::makeDirectories(dir / "bak");
    FolderPairMover(files, dir / "cars", dir / "bak").move("Alpha", true);
    EXPECT_EQ(fixtures::readFile(dir / "bak/Alpha/EditCar.car"), "installed");
    EXPECT_FALSE(files.exists(dir / "cars/Alpha"));
}

// The mover remembers each name it moved: a second folder of that name in another letter case
// cannot follow it. A disk that tells letter case apart holds both from the start; on others
// the second comes once the first has gone.
TEST_F(FileSystemTest, AMovedNameBlocksItsOtherSpellingsFromFollowing) {
    fixtures::writeFile(dir / "bak/Vento/EditCar.car", "first");
    fixtures::writeFile(dir / "bak/vENTO/EditCar.car", "second");
    const bool bothHeld = fixtures::sortedNames(dir / "bak").size() == 2;
    // Spelled anew where it comes later: a FUSE disk's cache still takes "vENTO" for the folder
    // that went.
    const std::string second = bothHeld ? "vENTO" : "VENTO";
    if (!bothHeld) {
        fixtures::writeFile(dir / "bak/Vento/EditCar.car", "first"); // the one folder there is
    }
    fixtures::makeDirectories(dir / "cars");
    FolderPairMover mover(files, dir / "cars", dir / "bak");
    mover.move("Vento", false);
    if (!bothHeld) {
        EXPECT_EQ(fixtures::readFile(dir / "cars/Vento/EditCar.car"), "first");
        fixtures::writeFile(dir / ("bak/" + second + "/EditCar.car"), "second");
    }
    EXPECT_THROW(mover.move(second, false), IoError);
    EXPECT_EQ(fixtures::sortedNames(dir / "cars"), fixtures::listedNames({"Vento"}));
    EXPECT_EQ(fixtures::readFile(dir / ("bak/" + second + "/EditCar.car")), "second");
}

struct DurableWrite {
    const char* name;
    std::function<void(FileSystem&, const fixtures::TempDir&)> write;
    std::vector<std::pair<FileOperation, std::string>> expected; // paths in the folder
};

void PrintTo(const DurableWrite& write, std::ostream* os) {
    *os << write.name;
}

class DurableWriteTest : public FileSystemTest,
                         public ::testing::WithParamInterface<DurableWrite> {};

// A file reaches its name only once its bytes are on the disk, and the name itself is made
// durable before anything relies on it: write, sync the file, rename (or link), sync the folder.
TEST_P(DurableWriteTest, WritesSyncsRenamesThenSyncsTheFolder) {
    if (std::string(GetParam().name) == "Link" && !fixtures::diskHasHardLinks()) {
        GTEST_SKIP() << "this disk has no hard links";
    }
    fixtures::writeFile(dir / "old", "old");
    files.faults().startLog();
    GetParam().write(files, dir);
    std::vector<std::pair<FileOperation, std::string>> order;
    for (const LoggedOperation& logged : files.faults().log()) {
        switch (logged.operation) {
        case FileOperation::Write:
        case FileOperation::SyncFile:
        case FileOperation::Rename:
        case FileOperation::Link:
        case FileOperation::SyncFolder:
            order.emplace_back(logged.operation, logged.path);
            break;
        default:
            break;
        }
    }
    std::vector<std::pair<FileOperation, std::string>> expected;
    for (const auto& [operation, name] : GetParam().expected) {
        expected.emplace_back(operation, name.empty() ? dir.path() : dir / name);
    }
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DurableWriteTest,
    ::testing::Values(DurableWrite{"Commit",
                                   [](FileSystem& files, const fixtures::TempDir& dir) {
                                       StagedFile staged(files, dir / "QX.ds.ds", dir / "QX.ds");
                                       staged.output().write("new");
                                       staged.commit();
                                   },
                                   {{FileOperation::Write, "QX.ds.ds"},
                                    {FileOperation::SyncFile, "QX.ds.ds"},
                                    {FileOperation::Rename, "QX.ds"},
                                    {FileOperation::SyncFolder, ""}}},
                      DurableWrite{"Copy",
                                   [](FileSystem& files, const fixtures::TempDir& dir) {
                                       files.copy(dir / "old", dir / "QX.orig");
                                   },
                                   {{FileOperation::Write, "QX.orig.new"},
                                    {FileOperation::SyncFile, "QX.orig.new"},
                                    {FileOperation::Rename, "QX.orig"},
                                    {FileOperation::SyncFolder, ""}}},
                      DurableWrite{
                          "Link",
                          [](FileSystem& files, const fixtures::TempDir& dir) {
                              files.link(dir / "old", dir / "Career.bak");
                          },
                          {{FileOperation::Link, "Career.bak"}, {FileOperation::SyncFolder, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inside a batch, the renames of a run owe their folder one sync, made when the batch closes;
// a backup's name is still made durable at once, before the file it keeps can be replaced.
TEST_F(FileSystemTest, ABatchSyncsEachFolderOnceWhenItClosesAndABackupAtOnce) {
    if (!fixtures::diskHasHardLinks()) {
        GTEST_SKIP() << "this disk has no hard links";
    }
    fixtures::writeFile(dir / "Career.qxc", "old");
    const auto syncsAndLinks = [&] {
        std::vector<std::pair<FileOperation, std::string>> seen;
        for (const LoggedOperation& logged : files.faults().log()) {
            if (logged.operation == FileOperation::SyncFolder ||
                logged.operation == FileOperation::Link) {
                seen.emplace_back(logged.operation, logged.path);
            }
        }
        return seen;
    };
    files.faults().startLog();
    FolderSyncBatch batch(files);
    for (const char* name : {"Profile.qxp", "rumm.ini"}) {
        StagedFile staged(files, dir / (std::string(name) + ".new"), dir / name);
        staged.output().write("new");
        staged.commit();
    }
    EXPECT_TRUE(syncsAndLinks().empty());
    files.link(dir / "Career.qxc", dir / "Career.bak");
    using Seen = std::vector<std::pair<FileOperation, std::string>>;
    EXPECT_EQ(syncsAndLinks(), (Seen{{FileOperation::Link, dir / "Career.bak"},
                                     {FileOperation::SyncFolder, dir.path()}}));
    StagedFile career(files, dir / "Career.new", dir / "Career.qxc");
    career.output().write("new");
    career.commit();
    batch.close();
    EXPECT_EQ(syncsAndLinks(), (Seen{{FileOperation::Link, dir / "Career.bak"},
                                     {FileOperation::SyncFolder, dir.path()},
                                     {FileOperation::SyncFolder, dir.path()}}));
}

struct MoveCase {
    const char* name;
    bool renameFlags;          // the disk has a no-replace rename (ext4), or not (ntfs-3g, exFAT)
    bool takenMeanwhile;       // the name is taken in the target after the folders were listed
    bool fileAsSource = false; // what is to move is a file, which a plain rename would move
                               // onto a file of the target's name
};

class NoReplaceMoveTest : public FileSystemTest, public ::testing::WithParamInterface<MoveCase> {};

// Every disk gets the same guarantee: the folder moves whole, or the move fails and both places
// stay as they were; what is already at the target is never replaced.
TEST_P(NoReplaceMoveTest, MovesWholeOrFailsChangingNothing) {
    const MoveCase& c = GetParam();
    if (c.fileAsSource) {
        fixtures::writeFile(dir / "cars/Alpha", "installed");
    } else {
        fixtures::writeFile(dir / "cars/Alpha/EditCar.car", "installed");
    }
    fixtures::makeDirectories(dir / "bak");
    if (!c.renameFlags) {
        files.faults().emulateNoRenameFlags();
    }
    FolderPairMover mover(files, dir / "cars", dir / "bak");
    if (c.fileAsSource) {
        fixtures::writeFile(dir / "bak/Alpha", "parked");
        EXPECT_THROW(mover.move("Alpha", true), IoError);
        EXPECT_EQ(fixtures::readFile(dir / "bak/Alpha"), "parked");
        EXPECT_EQ(fixtures::readFile(dir / "cars/Alpha"), "installed");
    } else if (c.takenMeanwhile) {
        fixtures::writeFile(dir / "bak/Alpha/EditCar.car", "parked");
        try {
            mover.move("Alpha", true);
            ADD_FAILURE() << "the move replaced what was there";
        } catch (const IoError& error) {
            EXPECT_TRUE(error.code() == EEXIST || error.code() == ENOTEMPTY) << error.what();
        }
        EXPECT_EQ(fixtures::readFile(dir / "bak/Alpha/EditCar.car"), "parked");
        EXPECT_EQ(fixtures::readFile(dir / "cars/Alpha/EditCar.car"), "installed");
    } else {
        mover.move("Alpha", true);
        EXPECT_EQ(fixtures::readFile(dir / "bak/Alpha/EditCar.car"), "installed");
        EXPECT_FALSE(files.exists(dir / "cars/Alpha"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, NoReplaceMoveTest,
    ::testing::Values(MoveCase{"ToAFreeName", true, false}, MoveCase{"OntoATakenName", true, true},
                      MoveCase{"ToAFreeNameWithoutRenameFlags", false, false},
                      MoveCase{"OntoATakenNameWithoutRenameFlags", false, true},
                      MoveCase{"AFileOntoAFileTakenWithoutRenameFlags", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy shows when its original was written, as a second link to it would.
TEST_F(FileSystemTest, CopyNeverOverwritesAndKeepsTheTimeOfTheOriginal) {
    fixtures::writeFile(dir / "QX.ds", "new");
    fixtures::setModified(dir / "QX.ds", 1'600'000'000);
    fixtures::writeFile(dir / "QX.orig", "first backup");
    EXPECT_THROW(files.copy(dir / "QX.ds", dir / "QX.orig"), IoError);
    EXPECT_EQ(fixtures::readFile(dir / "QX.orig"), "first backup");

    files.copy(dir / "QX.ds", dir / "QX.copy");
    EXPECT_EQ(fixtures::readFile(dir / "QX.copy"), "new");
    EXPECT_EQ(files.stampOf(dir / "QX.copy"), files.stampOf(dir / "QX.ds"));
    EXPECT_EQ(files.stampOf(dir / "QX.copy")->modified, 1'600'000'000'000'000'000);
}

// Names compared with a-z upper-cased, so "_" comes after every letter; ties by the bytes.
TEST_F(FileSystemTest, ListingsComeInTheGamesNameOrder) {
#ifdef _WIN32
    // Windows holds one of "B" and "b", and names in UTF-8 only.
    const std::vector<std::string> expected = {
        "A", "a_", "b", "Zed", "[", "_x", "\xC3\xA9t\xC3\xA9"};
#else
    const std::vector<std::string> expected = {"A", "a_", "B", "b", "Zed", "[", "_x", "\xE9t\xE9"};
#endif
    for (auto name = expected.rbegin(); name != expected.rend(); ++name) {
        fixtures::makeDirectories(dir / *name);
    }
    std::vector<std::string> listed;
    for (const DirEntry& entry : files.list(dir.path())) {
        listed.push_back(entry.name);
    }
    EXPECT_EQ(listed, expected);
    // The first spelling in that order is the one a look-up finds.
    EXPECT_EQ(files.lookup(dir.path(), "A_"), dir / "a_");
    EXPECT_EQ(files.lookup(dir.path(), "ZED"), dir / "Zed");
}

TEST_F(FileSystemTest, ListingHasHiddenEntriesAndNoDotEntries) {
    fixtures::makeDirectories(dir / ".hidden");
    fixtures::writeFile(dir / "file", "");
    auto entries = files.list(dir.path());
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ".hidden");
    EXPECT_TRUE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "file");
    EXPECT_FALSE(entries[1].isDirectory);
}

TEST_F(FileSystemTest, FaultsCanBeArmedByCountAndByPath) {
    fixtures::writeFile(dir / "a", "1");
    files.faults().failOperation(2);
    EXPECT_NO_THROW(files.openRead(dir / "a"));
    EXPECT_THROW(files.openRead(dir / "a"), IoError);
    EXPECT_NO_THROW(files.openRead(dir / "a"));

    files.faults().failPath(dir / "b");
    EXPECT_THROW(files.createNew(dir / "b"), IoError);
    EXPECT_FALSE(files.exists(dir / "b"));
    files.faults().clear();
    EXPECT_NO_THROW(files.createNew(dir / "b"));
}

#ifdef _WIN32
// A name that is no UTF-8 cannot exist on Windows: asking for it finds nothing, and making it
// is an error that says why, never a file under a guessed name.
TEST_F(FileSystemTest, ANameWindowsCannotHoldIsReported) {
    const std::string name = dir / "caf\xE9";
    EXPECT_FALSE(files.exists(name));
    EXPECT_EQ(files.lookup(dir.path(), "caf\xE9"), name);
    try {
        files.createNew(name);
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), EILSEQ);
        EXPECT_EQ(std::string(error.what()),
                  "The name is not UTF-8, so Windows cannot hold it (" + name + ")");
    }
    EXPECT_TRUE(fixtures::sortedNames(dir.path()).empty());
}
#endif

TEST_F(FileSystemTest, FailuresCarryTheDescriptionAndThePath) {
    try {
        files.openRead(dir / "absent");
        FAIL();
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_EQ(std::string(error.what()), error.reason() + " (" + dir / "absent" + ")");
#ifdef _WIN32
        // The system's own words, in the user's language, without the full stop and line break
        // Windows ends them with: the messages add their own.
        EXPECT_FALSE(error.reason().empty());
        EXPECT_EQ(error.reason().find_last_of(".\r\n"), std::string::npos) << error.reason();
#else
        EXPECT_EQ(error.reason(), "No such file or directory");
#endif
    }
}

} // namespace
} // namespace zelk
