#include "platform/StagedFile.h"

#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/FaultSweep.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"

#include <gtest/gtest.h>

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

TEST_F(StagedFileTest, TheTargetTakesItsGivenSpellingAndOtherSpellingsGo) {
    fixtures::writeFile(dir / "qx.DS", "old");
    fixtures::writeFile(dir / "QX.orig", "backup");
    StagedFile staged(files, dir / "QX.ds.ds", dir / "QX.ds");
    staged.output().write("new");
    staged.commit();
    EXPECT_EQ(names(), fixtures::listedNames({"QX.ds", "QX.orig"}));
    EXPECT_EQ(fixtures::readFile(dir / "QX.ds"), "new");
}

TEST_F(StagedFileTest, EveryFailingOperationLeavesTheOldFileAndNoTemporary) {
    const int operations = fixtures::sweepFailures(
        files, [&] { fixtures::writeFile(dir / "Profile.qxp", "old"); },
        [&] {
            StagedFile staged(files, dir / "Profile.new", dir / "Profile.qxp");
            staged.output().write("new");
            staged.commit();
        },
        [&](int n) {
            EXPECT_EQ(fixtures::readFile(dir / "Profile.qxp"), "old") << n;
            EXPECT_EQ(names(), fixtures::listedNames({"Profile.qxp"})) << n;
        });
    EXPECT_GE(operations, 5);
    EXPECT_EQ(fixtures::readFile(dir / "Profile.qxp"), "new");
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

    files.link(dir / "QX.ds", dir / "QX.bak");
    EXPECT_EQ(fixtures::readFile(dir / "QX.bak"), "game");
}

TEST_F(StagedFileTest, AFailedCopyLeavesNeitherTargetNorTemporary) {
    fixtures::writeFile(dir / "QX.ds", "game");
    const int operations = fixtures::sweepFailures(
        files, [] {}, [&] { files.copy(dir / "QX.ds", dir / "QX.orig"); },
        [&](int n) { EXPECT_EQ(names(), fixtures::listedNames({"QX.ds"})) << n; });
    EXPECT_GE(operations, 6);
    EXPECT_EQ(fixtures::readFile(dir / "QX.orig"), "game");
}

} // namespace
} // namespace zelk
