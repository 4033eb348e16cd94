#include "platform/RunningPrograms.h"

#include "platform/ByteFiles.h"
#include "platform/FileSystem.h"
#include "text/AsciiCase.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace zelk {
namespace {

// A command line or an environment: NUL-separated, cut at a size no real one reaches.
std::vector<std::string> nulSeparated(const std::string& path) {
    constexpr std::size_t kLimit = 1 << 16;
    std::vector<std::string> parts;
    const FileHandle fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return parts;
    }
    std::string bytes(kLimit, '\0');
    std::size_t size = 0;
    while (size < kLimit) {
        const ssize_t got = ::read(static_cast<int>(fd.get()), bytes.data() + size, kLimit - size);
        if (got <= 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        parts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

std::string linkTarget(const std::string& link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t size = ::readlink(link.c_str(), target.data(), target.size());
    target.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return target;
}

// The Linux folder of a Wine drive letter in the prefix the process runs in.
std::string wineDrive(const std::string& process, char letter) {
    std::string prefix;
    std::string home;
    for (const std::string& variable : nulSeparated(process + "/environ")) {
        if (variable.starts_with("WINEPREFIX=")) {
            prefix = variable.substr(11);
        } else if (variable.starts_with("HOME=")) {
            home = variable.substr(5);
        }
    }
    if (prefix.empty() && !home.empty()) {
        prefix = home + "/.wine";
    }
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    std::string root =
        prefix.empty() ? std::string() : resolved(prefix + "/dosdevices/" + drive + ":");
    if (root.empty() && drive == 'z') {
        root = "/"; // what every prefix maps Z: to
    }
    return root;
}

// The Linux path a command-line word names: a Windows path through the drive letters, a
// relative one from the process's working folder.
std::string linuxPath(const std::string& process, std::string word) {
    const bool windows = word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) &&
                         word[1] == ':' && (word[2] == '\\' || word[2] == '/');
    for (char& c : word) {
        c = c == '\\' ? '/' : c;
    }
    if (windows) {
        const std::string drive = wineDrive(process, word[0]);
        return drive.empty() ? std::string() : FileSystem::join(drive, word.substr(3));
    }
    if (!word.starts_with('/')) {
        const std::string cwd = linkTarget(process + "/cwd");
        return cwd.empty() ? std::string() : FileSystem::join(cwd, word);
    }
    return word;
}

// The path with every link resolved, as far as it exists: Wine's paths may spell folders in
// another letter case than a case-sensitive disk, and the rest is kept as it is spelled.
std::string resolvedAsFarAsItExists(const std::string& path) {
    std::string head = std::filesystem::path(path).lexically_normal().string();
    std::string tail;
    while (!head.empty() && head != "/") {
        if (std::string real = resolved(head); !real.empty()) {
            return tail.empty() ? real : FileSystem::join(real, tail);
        }
        const std::size_t slash = head.find_last_of('/');
        if (slash == std::string::npos) {
            break;
        }
        const std::string name = head.substr(slash + 1);
        tail = tail.empty() ? name : name + "/" + tail;
        head.resize(slash == 0 ? 1 : slash);
    }
    return head == "/" ? "/" + tail : path;
}

bool namesAProgram(std::string_view word) {
    return word.size() > 4 && equalsIgnoringAsciiCase(word.substr(word.size() - 4), ".exe");
}

} // namespace

std::optional<std::string> runningProgramIn(const std::string& folder) {
    const std::string root = resolved(folder);
    if (root.empty()) {
        return std::nullopt;
    }
    // Windows and Wine see names in any letter case.
    const std::string inside = toAsciiUpper(FileSystem::join(root, ""));
    const std::string self = std::to_string(::getpid());
    struct Closer {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    const std::unique_ptr<DIR, Closer> proc(::opendir("/proc"));
    if (!proc) {
        return std::nullopt;
    }
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string_view pid = entry->d_name;
        if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0])) || pid == self) {
            continue;
        }
        const std::string process = "/proc/" + std::string(pid);
        // The program itself, whatever its command line says (exec -a), through any link.
        if (const std::string program = linkTarget(process + "/exe");
            namesAProgram(program) && toAsciiUpper(program).starts_with(inside)) {
            return program;
        }
        // A Windows program under Wine, which runs as Wine's own program: by its command line.
        for (const std::string& word : nulSeparated(process + "/cmdline")) {
            if (!namesAProgram(word)) {
                continue;
            }
            const std::string path = resolvedAsFarAsItExists(linuxPath(process, word));
            if (toAsciiUpper(path).starts_with(inside)) {
                return word;
            }
        }
    }
    return std::nullopt;
}

} // namespace zelk
