#pragma once

#include <string>

namespace zelk::fixtures {

enum class Disk { UnderTest, Local };

// A fresh folder on the disk under test (or the local one), removed with everything in it.
class TempDir {
public:
    explicit TempDir(Disk disk = Disk::UnderTest);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Writes bytes to path, creating the folders above it.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
void makeDirectories(const std::string& path);

} // namespace zelk::fixtures
