// Linked into every test program: tests pointed at a disk that is not mounted (no FUSE on this
// machine) skip themselves and say why, instead of passing on the local disk below the mount
// point.
#include "support/TestDisk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zelk::fixtures {
namespace {

bool isMountPoint(const std::string& dir) {
    struct stat self {};
    struct stat parent {};
    return ::stat(dir.c_str(), &self) == 0 && ::stat((dir + "/..").c_str(), &parent) == 0 &&
           self.st_dev != parent.st_dev;
}

class DiskCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string disk = testDisk();
        if (!disk.empty() && !isMountPoint(disk)) {
            GTEST_SKIP() << "the disk " << disk
                         << " is not mounted; the disks_mount test tells why";
        }
    }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new DiskCheck);

} // namespace
} // namespace zelk::fixtures
