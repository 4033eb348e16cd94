#include "platform/FileSystem.h"
#include "platform/IoError.h"
#include "support/TempDir.h"
#include "support/TestDisk.h"
#include "support/TrashHere.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zelk {
namespace {

class TrashTest : public ::testing::Test {
protected:
    std::string fileIn(const std::string& folder, const std::string& bytes) {
        const std::string path = dir / (folder + "/Career2026-12-17_10-32-00.bak");
        fixtures::writeFile(path, bytes);
        return path;
    }
    fixtures::TempDir dir;
    fixtures::TrashHere trash{dir / "data"};
    FileSystem files;
};

TEST_F(TrashTest, TheFileLeavesItsFolderForTheTrash) {
    const std::string path = fileIn("Anna", "old career");
    files.moveToTrash(path);
    EXPECT_FALSE(files.exists(path));
#ifndef _WIN32
    // freedesktop.org's layout: the file under files/, a note of its place under info/.
    const std::string trashed = dir / "data/Trash/files/Career2026-12-17_10-32-00.bak";
    EXPECT_EQ(fixtures::readFile(trashed), "old career");
    const std::string note =
        fixtures::readFile(dir / "data/Trash/info/Career2026-12-17_10-32-00.bak.trashinfo");
    EXPECT_TRUE(note.starts_with("[Trash Info]\nPath=/")) << note;
    EXPECT_NE(note.find("/Anna/Career2026-12-17_10-32-00.bak\nDeletionDate=20"), std::string::npos)
        << note;
#endif
}

// A folder set aside comes back from the trash to where it lay, the newest of those that came
// from there; nothing comes back over a folder that took its place.
TEST_F(TrashTest, AFolderComesBackFromTheTrashToWhereItLay) {
    const std::string folder = dir / "QX-EditCars/Rally_Car";
    fixtures::writeFile(folder + "/EditCar.car", "older");
    files.moveToTrash(folder);
    fixtures::writeFile(folder + "/EditCar.car", "newer");
    EXPECT_EQ(files.whyTrashCannotTake(folder), "");
    files.moveToTrash(folder);
    EXPECT_FALSE(files.findInTrash(dir / "QX-EditCars/Other_Car"));
    std::optional<native::TrashedItem> item = files.findInTrash(folder);
    ASSERT_TRUE(item);
    fixtures::makeDirectories(folder);
    EXPECT_THROW(files.restoreFromTrash(*item, folder), IoError);
    std::filesystem::remove(fixtures::fsPath(folder));
    files.restoreFromTrash(*item, folder);
    EXPECT_EQ(fixtures::readFile(folder + "/EditCar.car"), "newer");
    item = files.findInTrash(folder);
    ASSERT_TRUE(item) << "the older one stays in the trash";
    std::filesystem::remove_all(fixtures::fsPath(folder));
    files.restoreFromTrash(*item, folder);
    EXPECT_EQ(fixtures::readFile(folder + "/EditCar.car"), "older");
    EXPECT_FALSE(files.findInTrash(folder));
}

TEST_F(TrashTest, AMissingFileFailsAndTheTrashKeepsNoNote) {
    EXPECT_THROW(files.moveToTrash(dir / "Anna/none.bak"), IoError);
#ifndef _WIN32
    EXPECT_FALSE(files.exists(dir / "data/Trash/info/none.bak.trashinfo"));
#endif
}

#ifndef _WIN32
TEST_F(TrashTest, NamesTakenInTheTrashGetANumberAndPathsAreEscaped) {
    const std::string first = fileIn("Anna", "first");
    const std::string second = fileIn("Ben L\xC3\xA9"
                                      "e",
                                      "second");
    files.moveToTrash(first);
    files.moveToTrash(second);
    EXPECT_EQ(fixtures::readFile(dir / "data/Trash/files/Career2026-12-17_10-32-00_2.bak"),
              "second");
    const std::string note =
        fixtures::readFile(dir / "data/Trash/info/Career2026-12-17_10-32-00_2.bak.trashinfo");
    EXPECT_NE(note.find("/Ben%20L%C3%A9e/Career2026-12-17_10-32-00.bak\n"), std::string::npos)
        << note;
}

// A file in the trash without its note (left by another program, or a crash) is never
// overwritten: the new one takes another name.
TEST_F(TrashTest, AFileInTheTrashWithoutItsNoteStaysIntact) {
    fixtures::writeFile(dir / "data/Trash/files/Career2026-12-17_10-32-00.bak", "already there");
    const std::string path = fileIn("Anna", "old career");
    files.moveToTrash(path);
    EXPECT_EQ(fixtures::readFile(dir / "data/Trash/files/Career2026-12-17_10-32-00.bak"),
              "already there");
    EXPECT_EQ(fixtures::readFile(dir / "data/Trash/files/Career2026-12-17_10-32-00_2.bak"),
              "old career");
}

// A trash that is a link, or whose files folder is one, would take the file wherever it leads:
// nothing is moved, and the file stays.
TEST_F(TrashTest, ATrashThatIsALinkIsNotUsed) {
    for (const char* linked : {"data/Trash", "data/Trash/files"}) {
        const fixtures::TempDir elsewhere;
        std::filesystem::remove_all(fixtures::fsPath(dir / "data/Trash"));
        fixtures::makeDirectories(dir / "data");
        if (std::string(linked) == "data/Trash/files") {
            fixtures::makeDirectories(dir / "data/Trash");
        }
        std::error_code error;
        std::filesystem::create_directory_symlink(fixtures::fsPath(elsewhere.path()),
                                                  fixtures::fsPath(dir / linked), error);
        if (error) {
            GTEST_SKIP() << "the disk keeps no links";
        }
        const std::string path = fileIn("Anna", "old career");
        EXPECT_THROW(files.moveToTrash(path), IoError) << linked;
        EXPECT_EQ(fixtures::readFile(path), "old career") << linked;
        EXPECT_TRUE(std::filesystem::is_empty(fixtures::fsPath(elsewhere.path()))) << linked;
    }
}

// The home's trash is on another disk: the file goes to the trash of its own disk, at its top,
// as a rename cannot leave a disk.
TEST(TrashOnItsDiskTest, AFileOnAnotherDiskGoesToThatDisksTrash) {
    const std::string disk = fixtures::testDisk();
    if (disk.empty()) {
        GTEST_SKIP() << "only on a disk mounted for the tests";
    }
    fixtures::TempDir local(fixtures::Disk::Local);
    fixtures::TrashHere trash(local / "data");
    fixtures::TempDir dir;
    const std::string path = dir / "Career-on-disk.bak";
    fixtures::writeFile(path, "bytes");
    FileSystem files;
    files.moveToTrash(path);
    const std::string trashed =
        disk + "/.Trash-" + std::to_string(getuid()) + "/files/Career-on-disk.bak";
    EXPECT_FALSE(files.exists(path));
    EXPECT_EQ(fixtures::readFile(trashed), "bytes");
    files.remove(trashed);
    files.remove(disk + "/.Trash-" + std::to_string(getuid()) +
                 "/info/Career-on-disk.bak.trashinfo");
}
#endif

} // namespace
} // namespace zelk
