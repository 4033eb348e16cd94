/*
 * Makes and removes the folders that tests work in, and wraps the file operations that fill them.
 * A folder's path comes either from the list in the environment, read once, or from a random new
 * name under the chosen disk. Folders that take part in the hand-over also stand in a process-wide
 * list, which handOver() turns into the newline-separated text that handedOver() parses in a
 * child. The child must create its folders in the parent's order, since paths are matched by
 * position alone.
 */
#include "support/TempDir.h"

#include "support/TestDisk.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace zelk::fixtures {

namespace {

std::vector<const TempDir*>& aliveFolders() {
    static std::vector<const TempDir*> alive;
    return alive;
}

// The parent's folders still to take over, as the environment names them.
std::vector<std::string>& handedOver() {
    // Read once per process, so a name popped by the constructor is gone for good and is not given
    // out twice.
    static std::vector<std::string> folders = [] {
        std::vector<std::string> names;
        const char* list = std::getenv(TempDir::kHandOverVariable);
        std::string_view rest = list == nullptr ? std::string_view() : list;
        while (!rest.empty()) {
            // Without a newline find() gives npos, which min() turns into the length of the rest.
            // A list of a, newline, b, newline gives a, then b, and the last newline leaves no
            // empty name behind.
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            names.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        std::reverse(names.begin(), names.end()); // taken from the back
        return names;
    }();
    return folders;
}

std::string makeFreshFolder(const std::string& base) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int tries = 0; tries < 100; ++tries) {
        const std::string path = base + "/zelk-test-" + std::to_string(random() % 1000000000);
        // False means that a folder of this name is already there, so another number is drawn;
        // other failures throw at once.
        if (std::filesystem::create_directory(fsPath(path))) {
            return path;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

} // namespace

TempDir::TempDir(Disk disk, Handed handed) {
    // Once the parent's list is used up, further folders are fresh and owned, as in a run without
    // a parent.
    if (handed == Handed::Over && !handedOver().empty()) {
        path_ = handedOver().back();
        handedOver().pop_back();
        owned_ = false;
    } else {
        const std::string base = disk == Disk::UnderTest && !testDisk().empty()
                                     ? testDisk()
                                     : fsName(std::filesystem::temp_directory_path());
        path_ = makeFreshFolder(base.ends_with('/') ? base.substr(0, base.size() - 1) : base);
    }
    // A folder that is never handed over stays out, as it would shift the positions by which a
    // child matches paths.
    if (handed == Handed::Over) {
        aliveFolders().push_back(this);
    }
}

TempDir::~TempDir() {
    std::erase(aliveFolders(), this);
    if (owned_) {
        // With an error code remove_all() reports a refused deletion without throwing; an
        // exception leaving the destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(fsPath(path_), ignored);
    }
}

std::string TempDir::handOver() {
    std::string list;
    for (const TempDir* folder : aliveFolders()) {
        list += folder->path() + "\n";
    }
    return list;
}

std::filesystem::path fsPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return path;
#endif
}

std::string fsName(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string name = path.generic_u8string();
    return {name.begin(), name.end()};
#else
    return path.string();
#endif
}

void makeDirectories(const std::string& path) {
    std::filesystem::create_directories(fsPath(path));
}

bool makePipe([[maybe_unused]] const std::string& path) {
#ifdef _WIN32
    return false;
#else
    return ::mkfifo(path.c_str(), 0644) == 0;
#endif
}

void setModified(const std::string& path, std::int64_t secondsSince1970) {
#ifdef _WIN32
    const auto when = std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(secondsSince1970)));
    std::filesystem::last_write_time(fsPath(path), when);
#else
    // Both times given: the exFAT driver ignores a change that leaves the access time as it is.
    const timespec times[2] = {{static_cast<time_t>(secondsSince1970), 0},
                               {static_cast<time_t>(secondsSince1970), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        throw std::runtime_error("cannot set the time of " + path);
    }
#endif
}

void writeFile(const std::string& path, const std::string& bytes) {
    const auto parent = fsPath(path).parent_path();
    // A bare file name has an empty parent, so there is no folder to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
    std::ofstream out(fsPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zelk::fixtures
