/*
 * Works out from an archive's entry list which cars and sceneries it holds and which entry belongs
 * to which. AddonSearch::add checks each entry, grows a folder tree from its name and marks the
 * folders that directly hold a car or track file; finish then gives each folder to its outermost
 * marked one and sums the file sizes. Folder numbers are indexes into folders_: 0 is the archive's
 * root, and a parent has a lower number than its children. A refusal at any point discards the
 * findings and leaves only its message.
 */
#include "install/AddonFinder.h"

#include "catalogue/GameFolders.h"
#include "text/AsciiCase.h"
#include "text/Quoted.h"
#include "text/WindowsCase.h"

#include <array>
#include <unordered_map>

namespace zelk {
namespace {

constexpr int kNone = -1;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool isDriveLetter(std::string_view part) {
    return part.size() >= 2 && part[1] == ':' &&
           ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

// The names Windows keeps for its devices, with any extension and in any letter case: a file
// or folder of such a name cannot be made, or opens the device instead.
bool isDeviceName(std::string_view part) {
    // Only the part before the first dot counts, without its trailing spaces: "aux.tar.gz" and
    // "nul .txt" are both device names.
    std::string_view stem = part.substr(0, part.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    const std::string upper = toAsciiUpper(stem);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$") {
        return true;
    }
    // COM1 to COM9 and LPT1 to LPT9; COM0 and COM10 are ordinary names.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

// The characters a Windows name cannot hold, a name's end it drops, and its device names.
bool windowsCannotHold(std::string_view part) {
    for (const char c : part) {
        // Where char is signed, bytes above 0x7F are negative and would pass for control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
            return true;
        }
    }
    // back() needs a part that is not empty: forEachPart leaves empty ones out, and finish tests
    // for them first.
    return part.back() == '.' || part.back() == ' ' || isDeviceName(part);
}

// Calls visit(part) for each part of a name, separators and "." parts left out.
template <typename Visit> void forEachPart(std::string_view name, Visit visit) {
    // The name a//.\b/ gives a and b. A ".." part is passed on like any other, for the visitor to
    // judge.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) {
            ++end;
        }
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            visit(part);
        }
        start = end + 1;
    }
}

// A node of the folder tree. The flags tell that the folder itself, not one below it, holds a car
// file or a track information file.
struct Folder {
    int parent = kNone;
    std::string name; // its own part only, so that deep trees cost no more than their names
    bool car = false;
    bool scenery = false;
};

// A name of a folder's child as Windows compares them: letter case folded as NTFS folds it.
std::string childKey(int parent, std::string_view part) {
    // A part holds no separator, so the number before the slash cannot run into the name: Cars in
    // folder 12 gives 12/CARS.
    return std::to_string(parent) + '/' + toWindowsUpper(part);
}

// What a folder holds under one key, with the spelling seen first, so that another spelling of the
// same name can be noticed.
struct Child {
    std::string spelling;
    int folder = kNone; // kNone: a file
};

class AddonSearch {
public:
    explicit AddonSearch(std::string_view archiveName) : archiveName_(archiveName) {
        folders_.push_back({});
    }

    // False when the archive is refused; contents_.refusal says why.
    bool add(const ArchiveEntry& entry) {
        if (std::string problem = entryProblem(entry, archiveName_); !problem.empty()) {
            return refuse(std::move(problem));
        }
        std::vector<std::string_view> parts;
        forEachPart(entry.name, [&](std::string_view part) { parts.push_back(part); });
        // The last part of a file entry is the file's own name: a/b/x.txt has two folder parts.
        // The test for no parts keeps the unsigned subtraction from wrapping round.
        const std::size_t folderParts =
            entry.kind == EntryKind::Folder ? parts.size() : parts.size() - (parts.empty() ? 0 : 1);
        int folder = 0;
        for (std::size_t i = 0; i < folderParts; ++i) {
            // Folders are made as paths mention them, so an archive may list a folder after its
            // files or not at all.
            folder = childFolder(folder, parts[i]);
            if (folder == kNone) {
                return false;
            }
        }
        // A name without parts, such as "./", stands for the root and is not counted as a file.
        const bool isFile = entry.kind == EntryKind::File && !parts.empty();
        if (isFile) {
            if (!addFile(folder, parts.back())) {
                return false;
            }
            const std::string upper = toAsciiUpper(parts.back());
            Folder& holder = folders_[static_cast<std::size_t>(folder)];
            holder.car |= upper == toAsciiUpper(names::kCarFile);
            holder.scenery |= upper == toAsciiUpper(names::kTrackInfoFile);
        }
        // A file belongs where its folder belongs; a folder where it belongs itself.
        entries_.push_back({folder, entry.size, isFile});
        return true;
    }

    ArchiveContents finish() {
        // Folders come after their parents, so one pass finds the outermost add-on of each.
        std::vector<int> addonOfFolder(folders_.size(), kNone);
        for (std::size_t id = 0; id < folders_.size(); ++id) {
            const Folder& folder = folders_[id];
            const int inherited = folder.parent == kNone
                                      ? kNone
                                      : addonOfFolder[static_cast<std::size_t>(folder.parent)];
            // The outer add-on wins: if both a and a/b are marked, b is part of a. A marked root
            // therefore makes the whole archive one add-on.
            if (inherited != kNone) {
                addonOfFolder[id] = inherited;
            } else if (folder.car || folder.scenery) {
                addonOfFolder[id] = static_cast<int>(contents_.addons.size());
                // A folder with both files counts as a car. The number stored just above is the
                // index this push fills.
                contents_.addons.push_back({folder.car ? AddonKind::Car : AddonKind::Scenery,
                                            addonName(id), prefixOf(id), 0});
            }
        }
        for (const Entry& entry : entries_) {
            const int addon = addonOfFolder[static_cast<std::size_t>(entry.folder)];
            contents_.addonOfEntry.push_back(addon);
            if (addon != kNone && entry.isFile) {
                contents_.addons[static_cast<std::size_t>(addon)].size += entry.size;
            }
        }
        for (const FoundAddon& addon : contents_.addons) {
            // Names from the tree passed these tests in entryProblem, so what fails here is the
            // root's name, taken from the archive's: "nul.zip" gives "nul", and ".zip" gives
            // nothing.
            if (addon.folder.empty() || addon.folder == "." || addon.folder == ".." ||
                windowsCannotHold(addon.folder)) {
                refuse(quoted(archiveName_) + " holds a car or track file at its root, and its " +
                       "name gives no folder name to install it under.");
                // refuse has just emptied the list this loop runs over, so it must not take
                // another step.
                break;
            }
        }
        return std::move(contents_);
    }

    ArchiveContents refused() { return std::move(contents_); }

    bool refuse(std::string why) {
        // Cleared first, so that a refused archive shows no add-ons found before the refusal.
        contents_ = {};
        contents_.refusal = std::move(why);
        return false;
    }

private:
    struct Entry {
        int folder = 0;
        std::uint64_t size = 0;
        bool isFile = false;
    };

    int childFolder(int parent, std::string_view part) {
        const auto [it, added] = children_.try_emplace(childKey(parent, part));
        if (added) {
            it->second = {std::string(part), static_cast<int>(folders_.size())};
            folders_.push_back({parent, std::string(part)});
        } else if (it->second.folder == kNone || it->second.spelling != part) {
            clash(it->second.spelling, part);
            return kNone;
        }
        return it->second.folder;
    }

    bool addFile(int parent, std::string_view part) {
        const auto [it, added] = children_.try_emplace(childKey(parent, part));
        // Stricter than for folders: a file's name may occur once only, so even an exact repeat is
        // refused, as is a name a folder already has.
        if (!added) {
            clash(it->second.spelling, part);
            return false;
        }
        it->second = {std::string(part), kNone};
        return true;
    }

    void clash(std::string_view first, std::string_view second) {
        refuse(quoted(archiveName_) + " holds " + quoted(first) + " and " + quoted(second) +
               " in one folder, which Windows takes for one name.");
    }

    std::string addonName(std::size_t id) const {
        return id == 0 ? archiveStem(archiveName_) : folders_[id].name;
    }

    std::string prefixOf(std::size_t id) const {
        std::vector<const std::string*> parts;
        // Climbs from the folder to the root, so the names come innermost first and are joined in
        // reverse: b inside a gives "a/b/". The root gives an empty prefix.
        for (std::size_t at = id; at != 0; at = static_cast<std::size_t>(folders_[at].parent)) {
            parts.push_back(&folders_[at].name);
        }
        std::string prefix;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            prefix += **it + '/';
        }
        return prefix;
    }

    std::string_view archiveName_;
    std::vector<Folder> folders_;
    std::unordered_map<std::string, Child> children_;
    std::vector<Entry> entries_;
    ArchiveContents contents_;
};

} // namespace

const char* kindName(AddonKind kind) {
    return kind == AddonKind::Car ? "Car" : "Scenery";
}

// Joins the parts with single forward slashes, so that .\a//x.txt becomes a/x.txt, the same form
// prefixOf builds its prefixes in.
std::string normalEntryName(std::string_view name) {
    std::string normal;
    forEachPart(name, [&](std::string_view part) {
        if (!normal.empty()) {
            normal += '/';
        }
        normal += part;
    });
    return normal;
}

// Gives the message for the first problem found, or an empty string when the entry can be taken.
// Password and entry kind are judged before the name, and a path leading outside is reported ahead
// of a name Windows cannot hold.
std::string entryProblem(const ArchiveEntry& entry, std::string_view shownName) {
    const std::string archive = quoted(shownName);
    if (entry.encrypted) {
        return archive + " is protected by a password. The manager cannot unpack it; unpack it " +
               "with the program that made it.";
    }
    if (entry.kind == EntryKind::Link) {
        return archive + " holds the link " + quoted(entry.name) + ". Add-ons hold no links.";
    }
    if (entry.kind == EntryKind::Other) {
        return archive + " holds " + quoted(entry.name) + ", which is no file or folder.";
    }
    const std::string refused = archive + " is refused: its entry " + quoted(entry.name);
    std::string outside =
        !entry.name.empty() && isSeparator(entry.name.front()) ? "an absolute path" : "";
    std::string unholdable;
    bool first = true;
    forEachPart(entry.name, [&](std::string_view part) {
        // This test and the next come before windowsCannotHold, which would also object to the
        // final dot or the colon and give the less telling message.
        if (part == "..") {
            outside = "a \"..\" part";
        } else if (first && isDriveLetter(part)) {
            outside = "a drive letter";
        } else if (unholdable.empty() && windowsCannotHold(part)) {
            unholdable = std::string(part);
        }
        // Cleared after the first part visited, so "./C:/x" still counts as starting with a drive
        // letter. A later part like that is reported for its colon.
        first = false;
    });
    if (!outside.empty()) {
        return refused + " would land outside the add-on's folder (" + outside + ").";
    }
    if (!unholdable.empty()) {
        return refused + " has the name " + quoted(unholdable) + ", which Windows cannot hold.";
    }
    return {};
}

std::string archiveStem(std::string_view archiveName) {
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    std::string_view name = archiveName.substr(archiveName.find_last_of("/\\") + 1);
    static constexpr std::array<std::string_view, 15> kExtensions = {
        ".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst", ".tar.lz", ".tgz", ".tbz2", ".txz",
        ".tar",    ".zip",     ".7z",     ".rar",     ".gz",     ".bz2", ".xz"};
    // The first match wins, so the double extensions must stand before the single ones: a.tar.gz
    // gives a, where .gz alone would leave a.tar.
    for (const std::string_view extension : kExtensions) {
        if (name.size() >= extension.size() &&
            equalsIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension)) {
            return std::string(name.substr(0, name.size() - extension.size()));
        }
    }
    const std::size_t dot = name.find_last_of('.');
    // For other extensions the last dot decides: a.b.lzh gives a.b. A name whose only dot comes
    // first is kept whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

ArchiveContents findAddons(const std::vector<ArchiveEntry>& entries, std::string_view archiveName) {
    AddonSearch search(archiveName);
    for (const ArchiveEntry& entry : entries) {
        if (!search.add(entry)) {
            return search.refused();
        }
    }
    return search.finish();
}

} // namespace zelk
