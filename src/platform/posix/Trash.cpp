// The desktop's trash as freedesktop.org describes it: the file goes by a rename into the
// trash of its own disk, with a note of where it came from, so the file manager can put it back.
#include "platform/IoError.h"
#include "platform/NativeFiles.h"
#include "platform/TrashInfo.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace zelk::native {
namespace {

std::optional<struct stat> statusOf(const std::string& path, bool followLink) {
    struct stat status {};
    const int result = followLink ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    return result == 0 ? std::optional(status) : std::nullopt;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The user's own trash, whether or not it exists yet; empty without a home to put it in.
std::string homeTrash() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return std::string(data) + "/Trash";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::string(home) + "/.local/share/Trash";
    }
    return {};
}

// The disk of the path's nearest folder that exists.
std::optional<dev_t> deviceOfNearest(std::string path) {
    for (;;) {
        if (const auto status = statusOf(path, true)) {
            return status->st_dev;
        }
        if (path == "/") {
            return std::nullopt;
        }
        path = parentOf(path);
    }
}

// The top folder of the disk that holds path, which a trash for that disk lies in.
std::string topFolderOf(std::string path, dev_t device) {
    while (path != "/") {
        const std::string parent = parentOf(path);
        const auto status = statusOf(parent, true);
        if (!status || status->st_dev != device) {
            return path;
        }
        path = parent;
    }
    return path;
}

void makeOwnFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw IoError::fromErrno(errno, path);
    }
}

// A trash folder is used only when it is a folder of the user's own, not a link to elsewhere.
bool isOwnFolder(const std::string& path) {
    const auto status = statusOf(path, false);
    return status && S_ISDIR(status->st_mode) && status->st_uid == ::getuid();
}

void makeFoldersTo(const std::string& path) {
    if (path.empty() || path == "/" || statusOf(path, true)) {
        return;
    }
    makeFoldersTo(parentOf(path));
    makeOwnFolder(path);
}

// The trash of the disk that holds file; an IoError where the disk has none to use.
std::string trashFor(const std::string& file, dev_t device) {
    const std::string home = homeTrash();
    if (!home.empty() && deviceOfNearest(home) == device) {
        makeFoldersTo(home);
        return home; // checked with its folders, as every trash is
    }
    const std::string top = topFolderOf(file, device);
    const std::string base = top == "/" ? "" : top;
    const std::string uid = std::to_string(::getuid());
    // A shared ".Trash" must be a real folder with the sticky bit, or users could swap it.
    const auto shared = statusOf(base + "/.Trash", false);
    if (shared && S_ISDIR(shared->st_mode) && (shared->st_mode & S_ISVTX) != 0) {
        const std::string own = base + "/.Trash/" + uid;
        makeOwnFolder(own);
        if (isOwnFolder(own)) {
            return own;
        }
    }
    const std::string own = base + "/.Trash-" + uid;
    makeOwnFolder(own);
    if (!isOwnFolder(own)) {
        throw IoError::fromSystem(EXDEV, "The disk's trash is not the user's own folder", own);
    }
    return own;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string numbered(const std::string& name, int number) {
    if (number == 1) {
        return name;
    }
    const std::size_t dot = name.find_last_of('.');
    const std::size_t at = dot == 0 || dot == std::string::npos ? name.size() : dot;
    return name.substr(0, at) + "_" + std::to_string(number) + name.substr(at);
}

// The number numbered() gave claimed for an item first called base; 0 for another name.
int numberOf(const std::string& claimed, const std::string& base) {
    if (claimed == base) {
        return 1;
    }
    const std::size_t dot = base.find_last_of('.');
    const std::size_t at = dot == 0 || dot == std::string::npos ? base.size() : dot;
    const std::string before = base.substr(0, at) + "_";
    const std::string after = base.substr(at);
    if (claimed.size() <= before.size() + after.size() || !claimed.starts_with(before) ||
        !claimed.ends_with(after)) {
        return 0;
    }
    const std::string digits =
        claimed.substr(before.size(), claimed.size() - before.size() - after.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(digits);
}

// Claims a free name in the trash by creating its note, which says where the file came from.
std::string claimTrashName(const std::string& trash, const std::string& name,
                           const std::string& original) {
    const std::string note = trashInfoText(original, deletionDate());
    for (int number = 1;; ++number) {
        const std::string claimed = numbered(name, number);
        const std::string info = trash + "/info/" + claimed + ".trashinfo";
        if (statusOf(trash + "/files/" + claimed, false)) {
            continue; // a file left in the trash without its note
        }
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            throw IoError::fromErrno(errno, info);
        }
        const ssize_t written = ::write(fd, note.data(), note.size());
        const int error = errno;
        const bool whole = written == static_cast<ssize_t>(note.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!whole) {
            ::unlink(info.c_str());
            throw IoError::fromErrno(written < 0 ? error : EIO, info);
        }
        return claimed;
    }
}

// The trashes that may hold items of the disk that holds path, the first the one a new item
// goes to; none made. Only folders of the user's own, not links.
std::vector<std::string> trashesOf(const std::string& path, dev_t device) {
    std::vector<std::string> trashes;
    if (const std::string home = homeTrash(); !home.empty() && deviceOfNearest(home) == device) {
        trashes.push_back(home);
        return trashes;
    }
    const std::string top = topFolderOf(path, device);
    const std::string base = top == "/" ? "" : top;
    const std::string uid = std::to_string(::getuid());
    if (const auto shared = statusOf(base + "/.Trash", false);
        shared && S_ISDIR(shared->st_mode) && (shared->st_mode & S_ISVTX) != 0) {
        trashes.push_back(base + "/.Trash/" + uid);
    }
    trashes.push_back(base + "/.Trash-" + uid);
    return trashes;
}

std::string absoluteOf(const std::string& path) {
    return path.starts_with('/') ? path : currentFolder() + "/" + path;
}

// The whole of a small plain file; nothing for anything else.
std::optional<std::string> smallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kLargestTrashInfo) {
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        if (got == static_cast<ssize_t>(bytes.size())) {
            text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

} // namespace

void moveToTrash(const std::string& path) {
    const std::string absolute = path.starts_with('/') ? path : currentFolder() + "/" + path;
    const auto status = statusOf(absolute, false);
    if (!status) {
        throw IoError::fromErrno(errno, path);
    }
    const std::string trash = trashFor(absolute, status->st_dev);
    // A trash, or a folder of it, that is a link would take the file wherever it leads.
    for (const std::string& folder : {trash, trash + "/files", trash + "/info"}) {
        if (folder != trash) {
            makeOwnFolder(folder);
        }
        if (!isOwnFolder(folder)) {
            throw IoError::fromSystem(ENOTDIR,
                                      "The trash is a link or not a folder of the user's own, so "
                                      "nothing is moved there",
                                      folder);
        }
    }
    const std::string name = absolute.substr(absolute.find_last_of('/') + 1);
    const std::string claimed = claimTrashName(trash, name, absolute);
    const std::string target = trash + "/files/" + claimed;
    if (::rename(absolute.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink((trash + "/info/" + claimed + ".trashinfo").c_str());
        throw IoError::fromErrno(error, path);
    }
    syncFolder(trash + "/files");
}

} // namespace zelk::native

namespace zelk::native {

std::string whyTrashCannotTake(const std::string& path) {
    const std::string absolute = absoluteOf(path);
    const auto status = statusOf(absolute, false);
    if (!status) {
        return IoError::fromErrno(errno, path).what();
    }
    const std::vector<std::string> trashes = trashesOf(absolute, status->st_dev);
    for (const std::string& trash : trashes) {
        if (statusOf(trash, false)) {
            if (isOwnFolder(trash)) {
                return {};
            }
        } else if (trash == homeTrash() || ::access(parentOf(trash).c_str(), W_OK | X_OK) == 0) {
            return {}; // made by the move, as the user may
        }
    }
    return "The disk that holds " + path + " has no trash the manager may use (" + trashes.back() +
           " is not the user's own folder and cannot be made), so nothing is moved there";
}

std::optional<TrashedItem> findInTrash(const std::string& path) {
    const std::string absolute = absoluteOf(path);
    const std::optional<dev_t> device = deviceOfNearest(parentOf(absolute));
    if (!device) {
        return std::nullopt;
    }
    const std::string base = absolute.substr(absolute.find_last_of('/') + 1);
    std::optional<TrashedItem> newest;
    std::tuple<std::string, long long, int> newestAge;
    for (const std::string& trash : trashesOf(absolute, *device)) {
        const std::string info = trash + "/info";
        if (!isOwnFolder(trash) || !isOwnFolder(info) || !isOwnFolder(trash + "/files")) {
            continue;
        }
        for (const std::string& name : namesQuietly(info)) {
            constexpr std::string_view kEnding = ".trashinfo";
            if (!name.ends_with(kEnding)) {
                continue;
            }
            const std::string note = info + "/" + name;
            const std::optional<std::string> text = smallFile(note);
            const std::optional<TrashInfo> parsed = text ? parseTrashInfo(*text) : std::nullopt;
            const std::string claimed = name.substr(0, name.size() - kEnding.size());
            const std::string where = trash + "/files/" + claimed;
            const auto noted = statusOf(note, false);
            if (!parsed || parsed->path != absolute || !statusOf(where, false) || !noted) {
                continue;
            }
            // The note's date counts seconds: within one, the note written last, and then the
            // name claimed last (a higher number), is the newer.
            const std::tuple age{parsed->deletedAt,
                                 noted->st_mtim.tv_sec * 1'000'000'000LL + noted->st_mtim.tv_nsec,
                                 numberOf(claimed, base)};
            if (!newest || age > newestAge) {
                newest = TrashedItem{where, note, parsed->deletedAt};
                newestAge = age;
            }
        }
    }
    return newest;
}

void restoreFromTrash(const TrashedItem& item, const std::string& path) {
    if (statusOf(path, false)) {
        throw IoError::fromErrno(EEXIST, path);
    }
    if (!renameNoReplace(item.where, path)) {
        moveFolderPlain(item.where, path);
    }
    syncFolder(parentOf(absoluteOf(path)));
    if (!item.note.empty() && ::unlink(item.note.c_str()) != 0 && errno != ENOENT) {
        throw IoError::fromErrno(errno, item.note);
    }
}

} // namespace zelk::native
