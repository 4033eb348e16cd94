/*
 * Takes a snapshot of the game folder and words the difference between two of them.
 * readGameFolderState collects folder names and file fingerprints; describeChanges compares two
 * such states and gives lines of text, which readAgainQuestion puts into one question. The sets
 * and the map are sorted, so the same pair of states gives the same lines in the same order. Names
 * are compared exactly, so a folder renamed only in case counts as one removed and one added.
 */
#include "save/GameFolderState.h"

#include "catalogue/GameFolders.h"
#include "catalogue/ShownGamePath.h"
#include "text/AsciiCase.h"
#include "text/Quoted.h"

namespace zelk {
namespace {

// A longer list is cut here, and the question gives the number left out.
constexpr std::size_t kShownChanges = 10;

// FNV-1a over the whole file, read in blocks: a change of any byte or of the size shows.
std::uint64_t fingerprint(FileSystem& files, const std::string& path) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = kOffsetBasis;
    InputFile input = files.openRead(path);
    // An empty block marks the end of the file. An empty file therefore keeps the start value as
    // its fingerprint and still differs from a missing one, which gets no entry.
    for (std::string block = input.readSome(kFileBlockSize); !block.empty();
         block = input.readSome(kFileBlockSize)) {
        for (const char byte : block) {
            hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
        }
    }
    return hash;
}

// A file that is not found adds no entry, which is how describeFiles tells a created or removed
// file from a changed one. The key is the shown name, not the path found on disk.
void addFile(FileSystem& files, GameFolderState& state, const std::string& dir, const char* name,
             const std::string& shownName) {
    if (const std::string path = files.findFile(dir, name); !path.empty()) {
        state.files[shownName] = fingerprint(files, path);
    }
}

// A folder that does not exist gives an empty set, so a game folder without parked cars or
// profiles reads without an error. Plain files in it are passed over.
std::set<std::string> folderNames(FileSystem& files, const std::string& dir) {
    std::set<std::string> names;
    if (files.isDirectory(dir)) {
        for (const DirEntry& entry : files.list(dir)) {
            if (entry.isDirectory) {
                names.insert(entry.name);
            }
        }
    }
    return names;
}

// Goes through the names of all four sets once, so a car that moved gives one line rather than one
// removed and one added. A car in installedCars before and in parkedCars now reads "was parked".
void describeCars(const GameFolderState& before, const GameFolderState& now,
                  std::vector<std::string>& changes) {
    std::set<std::string> names = before.installedCars;
    for (const auto* set : {&before.parkedCars, &now.installedCars, &now.parkedCars}) {
        names.insert(set->begin(), set->end());
    }
    for (const std::string& name : names) {
        const bool wasInstalled = before.installedCars.contains(name);
        const bool wasParked = before.parkedCars.contains(name);
        const bool isInstalled = now.installedCars.contains(name);
        const bool isParked = now.parkedCars.contains(name);
        if (wasInstalled == isInstalled && wasParked == isParked) {
            continue;
        }
        const std::string car = "Car folder " + quoted(name);
        if (!wasInstalled && !wasParked) {
            changes.push_back(car + " was added.");
        } else if (!isInstalled && !isParked) {
            changes.push_back(car + " was removed.");
        } else if (isInstalled && !isParked) {
            changes.push_back(car + " was installed.");
        } else if (isParked && !isInstalled) {
            changes.push_back(car + " was parked.");
        } else {
            // Here the car lies in both places now and lay in exactly one before: neither place
            // was handled above, and both places unchanged was skipped.
            changes.push_back(car + " was added in a second place.");
        }
    }
}

// kind brings its own trailing space. A renamed folder gives two lines, the new name as added and
// the old one as removed.
void describeFolders(const char* kind, const std::set<std::string>& before,
                     const std::set<std::string>& now, std::vector<std::string>& changes) {
    for (const std::string& name : now) {
        if (!before.contains(name)) {
            changes.push_back(kind + quoted(name) + " was added.");
        }
    }
    for (const std::string& name : before) {
        if (!now.contains(name)) {
            changes.push_back(kind + quoted(name) + " was removed.");
        }
    }
}

void describeFiles(const GameFolderState& before, const GameFolderState& now,
                   std::vector<std::string>& changes) {
    std::set<std::string> names;
    for (const auto* state : {&before, &now}) {
        for (const auto& [name, print] : state->files) {
            names.insert(name);
        }
    }
    for (const std::string& name : names) {
        const auto was = before.files.find(name);
        const auto is = now.files.find(name);
        if (was == before.files.end()) {
            changes.push_back(quoted(name) + " was created.");
        } else if (is == now.files.end()) {
            // Both ends are ruled out before the fingerprints are compared, since neither iterator
            // may be dereferenced at its end.
            changes.push_back(quoted(name) + " was removed.");
        } else if (was->second != is->second) {
            changes.push_back(quoted(name) + " changed.");
        }
    }
}

} // namespace

GameFolderState readGameFolderState(FileSystem& files, const std::string& gameRoot) {
    GameFolderState state;
    const std::string cars = files.lookup(gameRoot, names::kCarsFolder);
    state.installedCars = folderNames(files, cars);
    // The folder of parked cars lies inside the cars folder, so the listing takes it for a car.
    // Left in, it would be reported as a car itself when it first appears.
    std::erase_if(state.installedCars, [](const std::string& name) {
        return equalsIgnoringAsciiCase(name, names::kParkedCarsFolder);
    });
    const std::string parked = files.lookup(cars, names::kParkedCarsFolder);
    state.parkedCars = folderNames(files, parked);
    state.sceneries = folderNames(files, files.lookup(gameRoot, names::kTracksFolder));

    addFile(files, state, gameRoot, names::kSettingsFile, names::kSettingsFile);
    const std::string frontEnd = files.lookup(gameRoot, names::kFrontEndFolder);
    addFile(files, state, frontEnd, names::kFrontEndDatabase,
            shownGamePath(std::string(names::kFrontEndFolder) + '/' + names::kFrontEndDatabase));
    const std::string profiles = files.lookup(gameRoot, names::kProfilesFolder);
    state.profiles = folderNames(files, profiles);
    for (const std::string& profile : state.profiles) {
        // The profile's name is part of the key; without it the career files of two profiles would
        // overwrite each other's entry in the map.
        const std::string shown =
            shownGamePath(std::string(names::kProfilesFolder) + '/' + profile + '/');
        const std::string folder = FileSystem::join(profiles, profile);
        addFile(files, state, folder, names::kCareerFile, shown + names::kCareerFile);
        addFile(files, state, folder, names::kProfileFile, shown + names::kProfileFile);
    }
    return state;
}

// Empty exactly when the two states are equal; otherwise cars come first, then sceneries, profiles
// and files.
std::vector<std::string> describeChanges(const GameFolderState& before,
                                         const GameFolderState& now) {
    std::vector<std::string> changes;
    describeCars(before, now, changes);
    describeFolders("Scenery folder ", before.sceneries, now.sceneries, changes);
    describeFolders("Profile folder ", before.profiles, now.profiles, changes);
    describeFiles(before, now, changes);
    return changes;
}

std::string readAgainQuestion(const std::vector<std::string>& changes) {
    std::string text = "The game folder changed since ZELK Manager read it:\n";
    for (std::size_t i = 0; i < changes.size() && i < kShownChanges; ++i) {
        text += "  " + changes[i] + "\n";
    }
    // With 13 changes, 10 are listed and "and 3 more." follows. The test also keeps the unsigned
    // subtraction from wrapping round.
    if (changes.size() > kShownChanges) {
        text += "  and " + std::to_string(changes.size() - kShownChanges) + " more.\n";
    }
    return text + "\nRead it again now? The ticks you changed stay; everything else shows the "
                  "game folder as it is now. Nothing has been saved.";
}

} // namespace zelk
