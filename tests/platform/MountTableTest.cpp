/*
 * Gives mountHolding() mount tables as text and checks the ID of the mount it picks for each path,
 * so no real mount is needed.
 */
#include "platform/MountTable.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

constexpr std::string_view kTable =
    "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "35 21 0:31 / /mnt/Game\\040Disk rw,nosuid shared:9 - fuseblk /dev/sdb1 rw\n"
    "36 21 0:32 / /mnt/Game rw - fuseblk /dev/sdc1 rw\n"
    "37 21 0:33 / /home rw - ext4 /dev/sda2 rw\n"
    "38 37 0:34 / /home rw - ext4 /dev/sda3 rw\n"
    "short line\n";

TEST(MountTableTest, ThePathsOfOneMountAndOfAnother) {
    struct Case {
        const char* path;
        const char* mount;
    };
    // A mount holds whole path names only, so /mnt/GameDisk falls to 21, not 36; \040 in the table
    // is a space; of the two mounts on /home the later, 38, wins.
    for (const Case& row :
         {Case{"/", "21"}, Case{"/tmp/game/QX-EditCars", "21"}, Case{"/mnt/Game Disk/ZELK", "35"},
          Case{"/mnt/Game", "36"}, Case{"/mnt/GameDisk", "21"},
          Case{"/home/ann/.local/share/Trash", "38"}, Case{"/homework", "21"}}) {
        EXPECT_EQ(mountHolding(kTable, row.path), std::optional<std::string>(row.mount))
            << row.path;
    }
}

TEST(MountTableTest, ATableWithoutTheRootHoldsNoOtherPath) {
    EXPECT_EQ(mountHolding("36 21 0:32 / /mnt/Game rw - fuseblk /dev/sdc1 rw\n", "/tmp/x"),
              std::nullopt);
    EXPECT_EQ(mountHolding("", "/tmp/x"), std::nullopt);
}

} // namespace
} // namespace zelk
