#pragma once

#include "catalogue/Catalogue.h"
#include "frontend/SaveQXdsFrontEnd.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"
#include "save/ProfileUpdate.h"
#include "save/UndoRecord.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zelk {

struct CarMove {
    int car = 0; // catalogue index
    std::string from;
    std::string to;
    CarPlace destination = CarPlace::Installed;
    bool clashForeseen = false; // the target name is taken already, in some letter case
};

// Trash: a stamped backup over the player's limit, moved to the system's trash after the
// profiles are updated.
enum class FileAction { KeepAsBackup, Replace, Create, Trash };

struct PlannedFile {
    FileAction action = FileAction::Replace;
    std::string path;
    std::string source{};  // the file a backup keeps
    bool readOnly = false; // a file to replace that its owner may not write: the save stops
};

// What a save will do, computed before anything changes: the car folders it moves, in
// catalogue order, the paths of every game file it writes, and those files as a list in the
// order the save keeps them as backups, replaces or creates them. The save runs this plan, so
// what a dry run shows is what the save does.
struct SavePlan {
    std::vector<CarMove> moves;
    // The car and scenery folders set aside, moved to the system's trash after the car moves:
    // where each lies now. A car set aside is not moved, and a scenery set aside is unticked.
    std::vector<std::string> setAside;
    // Why the trash cannot take one of them: the save changes nothing.
    std::string setAsideRefused{};
    // The names in the two car folders, upper-cased, as the plan listed them: the moves start
    // from them rather than list the folders again.
    std::unordered_multiset<std::string> installedCarNames;
    std::unordered_multiset<std::string> parkedCarNames;
    FrontEndFiles frontEnd;
    // Why the front end could not be compared with what the saves wrote: the save stops rather
    // than rebuild a game update away.
    std::string frontEndUnread{};
    std::vector<ProfileFiles> profiles; // the ticked ones to update
    // Ticked profiles whose careers already hold a row for each add-on car and track, when the
    // save moves no car, changes no registration and completes no save cut short: rewriting
    // them would only clear the player's add-on records, so the save leaves them as they are.
    std::vector<std::string> profilesUpToDate;
    StagedPaths settings;
    std::vector<PlannedFile> files;
    // Where the save keeps what it replaces, so that it can be undone.
    std::string undoFolder;
    // A save that completes one cut short: the undo record of its first attempt, which tells
    // where the cars lay and which sceneries were registered before it began.
    std::optional<UndoRecord> firstAttempt{};
};

// A kept career or profile backup is named when it is made; the plan shows this in its place.
inline constexpr const char* kStampPlaceholder = "<date>_<time>";

// The backups the plan moves to the trash, in its order.
std::vector<std::string> trashedBackups(const SavePlan& plan);

// Reads the ticked careers (for their add-on rows) and nothing else.
SavePlan planSave(const Catalogue& catalogue, FileSystem& files);

} // namespace zelk
