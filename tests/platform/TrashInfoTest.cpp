/*
 * Checks that a trash note gives back the path and deletion time written into it, and that
 * malformed notes give no result.
 */
#include "platform/TrashInfo.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(TrashInfoTest, ReadsTheNotesThatTrashesWrite) {
    const std::string path = "/home/ann/ZELK/QX-EditCars/Citro\xC3\xABn DS [1]%";
    const std::optional<TrashInfo> own = parseTrashInfo(trashInfoText(path, "2027-01-05T10:00:00"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->path, path);
    EXPECT_EQ(own->deletedAt, "2027-01-05T10:00:00");
    // Another program escapes fewer bytes, ends lines otherwise and adds its own keys.
    const std::optional<TrashInfo> other = parseTrashInfo(
        "[Trash Info]\r\nPath=/home/ann/a b%2Fc%zz\r\nDeletionDate=2027-01-04T09:00:00\r\n"
        "X-Other=1\r\n");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->path, "/home/ann/a b/c%zz");
    EXPECT_EQ(other->deletedAt, "2027-01-04T09:00:00");
}

TEST(TrashInfoTest, ANoteWithoutItsHeaderOrAnAbsolutePathIsNone) {
    // The fifth text has its Path under another header, where it does not count. The last ends in
    // half an escape, which yields no leading slash, so its path is not absolute.
    for (const char* text : {"", "Path=/a\n", "[Other]\nPath=/a\n", "[Trash Info]\nPath=a/b\n",
                             "[Trash Info]\n[Other]\nPath=/a\n", "[Trash Info]\nPath=%2"}) {
        EXPECT_FALSE(parseTrashInfo(text)) << text;
    }
}

} // namespace
} // namespace zelk
