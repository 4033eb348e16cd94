// A folder a player drops is read as an archive of it would be; what changes in it while it is
// read never brings in anything from outside it.
#include "install/FolderReader.h"

#include "support/TempDir.h"
#include "text/AsciiCase.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelk {
namespace {

class FolderReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::writeFile(dropped / "Car/EditCar.car", "the car");
        fixtures::writeFile(dropped / "Car/Sub/skin.bmp", "a skin");
        fixtures::writeFile(outside / "secret", "outside bytes");
        fixtures::writeFile(outside / "skin.bmp", "outside bytes");
    }

    // The entries up to the one called name, which is returned; a disk may list names in lower
    // case.
    static std::optional<ArchiveEntry> readUpTo(FolderReader& reader, const std::string& name) {
        for (std::optional<ArchiveEntry> entry = reader.next(); entry; entry = reader.next()) {
            if (equalsIgnoringAsciiCase(entry->name, name)) {
                return entry;
            }
        }
        return std::nullopt;
    }

    // Puts a link to target where path is.
    static bool swapForLink(const std::string& path, const std::string& target) {
        std::filesystem::remove_all(fixtures::fsPath(path));
        std::error_code error;
        std::filesystem::create_symlink(fixtures::fsPath(target), fixtures::fsPath(path), error);
        return !error;
    }

    fixtures::TempDir dropped;
    fixtures::TempDir outside;
    FileSystem files;
};

TEST_F(FolderReaderTest, AFileSwappedForALinkAfterTheListingIsNoFile) {
    FolderReader reader(files, dropped / "Car", "Car");
    ASSERT_TRUE(readUpTo(reader, "Car/").has_value()); // Car listed
    if (!swapForLink(dropped / "Car/EditCar.car", outside / "secret")) {
        GTEST_SKIP() << "the disk keeps no links";
    }
    const std::optional<ArchiveEntry> car = readUpTo(reader, "Car/EditCar.car");
    ASSERT_TRUE(car.has_value());
    EXPECT_NE(car->kind, EntryKind::File);
    EXPECT_EQ(reader.readBlock(), "");
}

TEST_F(FolderReaderTest, AFolderSwappedForALinkAfterTheListingIsNotRead) {
    FolderReader reader(files, dropped / "Car", "Car");
    ASSERT_TRUE(readUpTo(reader, "Car/Sub/").has_value()); // Sub listed
    if (!swapForLink(dropped / "Car/Sub", outside.path())) {
        GTEST_SKIP() << "the disk keeps no links";
    }
    EXPECT_THROW(readUpTo(reader, "Car/Sub/skin.bmp"), ArchiveError);
}

} // namespace
} // namespace zelk
