#include "platform/StagedFile.h"

#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/FaultSweep.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace zelk {
namespace {

class StagedFileTest : public ::testing::Test {
protected:
    std::vector<std::string> names() { return fixtures::sortedNames(dir.path()); }

    fixtures::TempDir dir;
    FileSystem files;
};

TEST_F(StagedFileTest, TargetKeepsItsContentUntilTheCommit) {
    fixtures::writeFile(dir / "QX.ds", "old");
    StagedFile staged(files, dir / "QX.ds.ds", dir / "QX.ds");
    staged.output().write("new");
    staged.finish();
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds"), "old");
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds.ds"), "new");
    staged.commit();
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds"), "new");
    EXPECT_EQ(names(), fixtures::listedNames({"QX.ds"}));
}

TEST_F(StagedFileTest, AnAbandonedFileIsRemovedAndALeftoverOneReplaced) {
    fixtures::writeFile(dir / "Career.qxc", "old");
    fixtures::writeFile(dir / "Career.new", "left by a killed run");
    {
        StagedFile staged(files, dir / "Career.new", dir / "Career.qxc");
        EXPECT_EQ(fixtures::readFile(dir / "Career.new"), "");
        staged.output().write("half");
    }
    EXPECT_EQ(names(), fixtures::listedNames({"Career.qxc"}));
    EXPECT_EQ(fixtures::readFile(dir / "Career.qxc"), "old");
}

// Windows keeps one file of the name, in the spelling the system gives it: Wine keeps the old
// one (it does no case-only renames) and the game finds it by any.
TEST_F(StagedFileTest, TheTargetTakesItsGivenSpellingAndOtherSpellingsGo) {
    fixtures::writeFile(dir / "qx.DS", "old");
    fixtures::writeFile(dir / "QX.orig", "backup");
    StagedFile staged(files, dir / "QX.ds.ds", dir / "QX.ds");
    staged.output().write("new");
    staged.commit();
#ifdef _WIN32
    const std::vector<std::string> left = names();
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(std::count_if(
                  left.begin(), left.end(),
                  [](const std::string& name) { return equalsIgnoringAsciiCase(name, "QX.ds"); }),
              1);
#else
    EXPECT_EQ(names(), fixtures::listedNames({"QX.ds", "QX.orig"}));
#endif
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds"), "new");
}

// Until the rename the old file stays. The folder's sync comes after it: a failure there
// leaves the new file, whole, and is reported all the same.
TEST_F(StagedFileTest, EveryFailingOperationLeavesTheOldFileAndNoTemporary) {
    std::vector<std::string> left;
    const int operations = fixtures::sweepFailures(
        files, [&] { fixtures::writeFile(dir / "Profile.qxp", "old"); },
        [&] {
            StagedFile staged(files, dir / "Profile.new", dir / "Profile.qxp");
            staged.output().write("new");
            staged.commit();
        },
        [&](int n) {
            left.push_back(fixtures::readFile(dir / "Profile.qxp"));
            EXPECT_EQ(names(), fixtures::listedNames({"Profile.qxp"})) << n;
        });
    EXPECT_GE(operations, 5);
    ASSERT_EQ(left.size(), static_cast<std::size_t>(operations));
    EXPECT_EQ(left.back(), "new");
    left.pop_back();
    EXPECT_EQ(left, std::vector<std::string>(left.size(), "old"));
    EXPECT_EQ(fixtures::readFile(dir / "Profile.qxp"), "new");
}

#ifndef _WIN32
// Windows keeps no modes or owners per file; its read-only attribute is the next test's.
struct ModeCase {
    const char* name;
    mode_t mode;
    bool replaced; // a file its owner may not write is kept
};

class StagedFileModeTest : public StagedFileTest, public ::testing::WithParamInterface<ModeCase> {};

// Players protect a career with a read-only flag, and a save run with sudo must leave their
// files theirs; the disks these run on keep modes and owners.
TEST_P(StagedFileModeTest, AReplacedFileKeepsItsModeAndOwnerAndAReadOnlyOneIsKept) {
    const std::string target = dir / "Career.qxc";
    fixtures::writeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), GetParam().mode), 0);
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 65534 : ::geteuid();
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), owner, owner), 0);
    }
    {
        StagedFile staged(files, dir / "Career.new", target);
        staged.output().write("new");
        if (GetParam().replaced) {
            staged.commit();
        } else {
            try {
                staged.commit();
                ADD_FAILURE() << "a read-only file was replaced";
            } catch (const IoError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "The file is read-only; make it writable and save again (" + target +
                              ")");
            }
        }
    }
    EXPECT_EQ(fixtures::readFile(target), GetParam().replaced ? "new" : "old");
    EXPECT_EQ(names(), fixtures::listedNames({"Career.qxc"}));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
    EXPECT_EQ(info.st_uid, owner);
}

// A game folder shared through a group keeps that group on every rewritten file, though the
// owner is the one who saves.
TEST_F(StagedFileTest, AReplacedFileKeepsItsGroupWhenOnlyTheGroupDiffers) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to a group it is not in";
    }
    constexpr gid_t kPlayers = 65534;
    const std::string target = dir / "Career.qxc";
    fixtures::writeFile(target, "old");
    struct stat info {};
    if (::chown(target.c_str(), ::geteuid(), kPlayers) != 0 || ::stat(target.c_str(), &info) != 0 ||
        info.st_gid != kPlayers) {
        GTEST_SKIP() << "the disk keeps no groups";
    }
    StagedFile staged(files, dir / "Career.new", target);
    staged.output().write("new");
    staged.commit();
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, kPlayers);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

// What a save or an install run with sudo makes is the player's, as the folder it is made in.
TEST_F(StagedFileTest, ANewFileOrFolderTakesTheOwnerOfTheFolderItIsMadeIn) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may make a file for another owner";
    }
    constexpr uid_t kPlayer = 65534;
    struct stat folder {};
    if (::chown(dir.path().c_str(), kPlayer, kPlayer) != 0 ||
        ::stat(dir.path().c_str(), &folder) != 0 || folder.st_uid != kPlayer) {
        GTEST_SKIP() << "the disk keeps no owners";
    }
    files.createDirectory(dir / "Falcon");
    files.createNew(dir / "Falcon.new").close();
    {
        StagedFile staged(files, dir / "rumm.ini.new", dir / "rumm.ini");
        staged.output().write("[Options]");
        staged.commit();
    }
    for (const char* made : {"Falcon", "Falcon.new", "rumm.ini"}) {
        struct stat info {};
        ASSERT_EQ(::stat((dir / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_uid, kPlayer) << made;
        EXPECT_EQ(info.st_gid, kPlayer) << made;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StagedFileModeTest,
    ::testing::Values(ModeCase{"Private", 0600, true}, ModeCase{"GroupReadable", 0640, true},
                      ModeCase{"Everyone", 0666, true}, ModeCase{"GroupWritable", 0660, true},
                      ModeCase{"ReadOnly", 0444, false}, ModeCase{"OwnerReadOnly", 0464, false}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

// Sets the Windows read-only attribute: through ntfs-3g, which shows it only as an attribute
// with every mode bit set, or on Windows itself. Disks without such attributes refuse it.
bool markReadOnlyForWindows(const std::string& path) {
#ifdef _WIN32
    std::filesystem::permissions(fixtures::fsPath(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    return true;
#else
    const unsigned char readOnly[4] = {0, 0, 0, 0x21}; // read-only, archive; big-endian
    return ::setxattr(path.c_str(), "system.ntfs_attrib_be", readOnly, sizeof readOnly, 0) == 0;
#endif
}

// The player marks a file read-only in Windows. Disks without such attributes replace their
// writable files as ever.
TEST_F(StagedFileTest, AFileReadOnlyForWindowsIsKept) {
    const std::string target = dir / "Career.qxc";
    fixtures::writeFile(target, "old");
    const bool windowsAttributes = markReadOnlyForWindows(target);
    {
        StagedFile staged(files, dir / "Career.new", target);
        staged.output().write("new");
        if (windowsAttributes) {
            EXPECT_THROW(staged.commit(), IoError);
        } else {
            staged.commit();
        }
    }
    EXPECT_EQ(fixtures::readFile(target), windowsAttributes ? "old" : "new");
    EXPECT_EQ(names(), fixtures::listedNames({"Career.qxc"}));
}

TEST_F(StagedFileTest, NewFilesAreNeverCreatedOverAnExistingOne) {
    fixtures::writeFile(dir / "QX.ds", "game");
    EXPECT_THROW(files.createNew(dir / "QX.ds"), IoError);
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds"), "game");
}

TEST_F(StagedFileTest, CopiesAndLinksNeverTakeAnExistingNameInAnyCase) {
    fixtures::writeFile(dir / "QX.ds", "game");
    fixtures::writeFile(dir / "qx.ORIG", "first backup");
    EXPECT_THROW(files.copy(dir / "QX.ds", dir / "QX.orig"), IoError);
    EXPECT_THROW(files.link(dir / "QX.ds", dir / "QX.orig"), IoError);
    EXPECT_EQ(names(), fixtures::listedNames({"QX.ds", "qx.ORIG"}));

    if (fixtures::diskHasHardLinks()) {
        files.link(dir / "QX.ds", dir / "QX.bak");
        EXPECT_EQ(fixtures::readFile(dir / "QX.bak"), "game");
    } else {
        EXPECT_THROW(files.link(dir / "QX.ds", dir / "QX.bak"), IoError);
        EXPECT_FALSE(files.exists(dir / "QX.bak"));
    }
}

TEST_F(StagedFileTest, AFailedCopyLeavesNeitherTargetNorTemporary) {
    fixtures::writeFile(dir / "QX.ds", "game");
    std::vector<std::vector<std::string>> left;
    const int operations = fixtures::sweepFailures(
        files, [&] { std::filesystem::remove(dir / "QX.orig"); },
        [&] { files.copy(dir / "QX.ds", dir / "QX.orig"); }, [&](int) { left.push_back(names()); });
    EXPECT_GE(operations, 6);
    ASSERT_EQ(left.size(), static_cast<std::size_t>(operations));
    // Only the folder's sync comes after the copy took its name: the copy is whole then.
    EXPECT_EQ(left.back(), fixtures::listedNames({"QX.ds", "QX.orig"}));
    left.pop_back();
    EXPECT_EQ(left, std::vector(left.size(), fixtures::listedNames({"QX.ds"})));
    EXPECT_EQ(fixtures::readFile(dir / "QX.orig"), "game");
}

} // namespace
} // namespace zelk
