#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zelk::fixtures {

enum class Disk { UnderTest, Local };
// Whether a child run takes this folder over from its parent (see TempDir), or a folder of the
// fixtures' own (a probe of the disk, made whenever first needed) is always fresh.
enum class Handed { Over, Never };

// A fresh folder on the disk under test (or the local one), removed with everything in it.
// A test run again in a child process (the kill sweep on Windows, which has no fork) takes
// over its parent's folders instead, in the order they were made, and leaves them be.
class TempDir {
public:
    explicit TempDir(Disk disk = Disk::UnderTest, Handed handed = Handed::Over);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // The folders alive now, oldest first, for a child run to take over.
    static std::string handOver();
    // The environment variable that passes them.
    static constexpr const char* kHandOverVariable = "ZELK_TEMP_DIRS";

private:
    std::string path_;
    bool owned_ = true;
};

// Paths for std::filesystem from the names the program keeps, and back: bytes as they are on
// POSIX, UTF-8 on Windows (where a plain string would pass through the ANSI code page).
std::filesystem::path fsPath(const std::string& path);
std::string fsName(const std::filesystem::path& path);

// ascii and an e with an acute accent, as the system keeps names: a Windows-1252 byte, which is
// no UTF-8, on POSIX (where a name is any bytes); UTF-8 on Windows (where names are Unicode).
inline std::string withAccent(const std::string& ascii) {
#ifdef _WIN32
    return ascii + "\xC3\xA9";
#else
    return ascii + "\xE9";
#endif
}

// Writes bytes to path, creating the folders above it.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// Gives the file the time of its last change; a whole number of seconds since 1970, which every
// disk under test keeps exactly.
void setModified(const std::string& path, std::int64_t secondsSince1970);
void makeDirectories(const std::string& path);
// A named pipe; false where the system or the disk has none.
bool makePipe(const std::string& path);

} // namespace zelk::fixtures
