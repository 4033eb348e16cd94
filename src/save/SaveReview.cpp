/*
 * Turns a computed SavePlan into the text a player reads before saving, changing nothing itself.
 * reviewText passes one string through the describe functions, and each appends its own section in
 * a fixed order: cars, sceneries, folders set aside, profiles. The front end message, the list of
 * files and the note on the undo folder follow. Car moves, profiles and files come from the plan,
 * while the scenery changes are worked out here by comparing the catalogue's ticks with onDisk.
 */
#include "save/SaveReview.h"

#include "catalogue/ShownGamePath.h"
#include "save/FrontEndUpdates.h"
#include "save/ReviewText.h"
#include "text/Quoted.h"

#include <vector>

namespace zelk {
namespace {

constexpr const char* kLineEnd = "\n";

// The prefix ends in a slash so that only whole folder names match: with a root of "/games/q",
// "/games/q/Cars" loses its prefix but "/games/q2/Cars" does not. A path outside the root is shown
// in full.
std::string inGameFolder(const Catalogue& catalogue, const std::string& path) {
    const std::string prefix = catalogue.gameRoot + "/";
    return shownGamePath(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

void describeCars(const Catalogue& catalogue, const SavePlan& plan, std::string& text) {
    std::vector<std::string> install;
    std::vector<std::string> park;
    std::vector<std::string> clashes;
    for (const CarMove& move : plan.moves) {
        const std::string& folder = catalogue.car(move.car).folder;
        const bool installing = move.destination == CarPlace::Installed;
        // A move with a clash foreseen is listed under the clashes alone, so the same car is not
        // also announced as installed or parked.
        if (!move.clashForeseen) {
            (installing ? install : park).push_back(folder);
        } else {
            clashes.push_back(
                folder + ": " +
                quoted(shownGamePath(installing ? kInstalledCarsPath : kParkedCarsPath)) +
                " already holds a folder of that name, so it stays where it is");
        }
    }
    listNames(text, "Cars to install", install);
    listNames(text, "Cars to park", park);
    listNames(text, "Cars that cannot move", clashes);
}

void describeSetAside(const SavePlan& plan, std::string& text) {
    std::vector<std::string> folders;
    for (const std::string& path : plan.setAside) {
        // Only the last part of the path is shown. Without a slash, find_last_of gives npos, which
        // wraps to 0 when 1 is added, and the whole path is kept.
        folders.push_back(path.substr(path.find_last_of('/') + 1));
    }
    listNames(text, "Set aside, to the trash (Undo brings them back)", folders);
    if (!plan.setAsideRefused.empty()) {
        text += "  " + plan.setAsideRefused + "." + kLineEnd;
    }
}

void describeSceneries(const Catalogue& catalogue, const TicksByFolder& onDisk, std::string& text) {
    std::vector<std::string> registering;
    std::vector<std::string> unregistering;
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        const auto registered = onDisk.sceneries.find(scenery.folderName);
        // A scenery that onDisk does not name counts as unregistered, so ticking it lists it as
        // one to register, and leaving it unticked lists nothing.
        const bool wasRegistered = registered != onDisk.sceneries.end() && registered->second;
        if (scenery.ticked != wasRegistered) {
            (scenery.ticked ? registering : unregistering).push_back(scenery.folderName);
        }
    }
    listNames(text, "Sceneries to register", registering);
    listNames(text, "Sceneries to unregister", unregistering);
}

void describeProfiles(const Catalogue& catalogue, const SavePlan& plan, std::string& text) {
    std::vector<std::string> updated;
    for (const ProfileFiles& profile : plan.profiles) {
        updated.push_back(profile.folder.substr(profile.folder.find_last_of('/') + 1));
    }
    listNames(text, "Profiles to update", updated);
    listNames(text, "Profiles already up to date, left as they are", plan.profilesUpToDate);
    // The warnings below are about careers being rewritten, so they are left out when the plan
    // updates no profile, even if some are listed as up to date.
    if (updated.empty()) {
        return;
    }
    text += std::string("  Their careers start again from zero for every add-on car and track: "
                        "races, wins and records on add-ons are cleared.") +
            kLineEnd;
    text += std::string(catalogue.options.makeBackups
                            ? "  Their old career and profile files are kept as backups."
                            : "  \"Make backup copies\" is off: their old careers are not kept.") +
            kLineEnd;
}

} // namespace

std::string reviewText(const Catalogue& catalogue, const SavePlan& plan,
                       const TicksByFolder& onDisk) {
    std::string text;
    describeCars(catalogue, plan, text);
    describeSceneries(catalogue, onDisk, text);
    describeSetAside(plan, text);
    describeProfiles(catalogue, plan, text);
    if (const std::string update = frontEndUpdateMessage(catalogue.gameRoot, plan.frontEnd);
        !update.empty()) {
        text += update + kLineEnd;
    }
    // Checked before the file list is added, because that heading is written even for a plan
    // without files. It relies on the sections above leaving the text untouched when they have
    // nothing to tell.
    if (text.empty()) {
        text =
            std::string("No car moves, no scenery changes and no profile is updated.") + kLineEnd;
    }
    text += std::string(kLineEnd) + "Files the save writes:" + kLineEnd;
    for (const PlannedFile& file : plan.files) {
        const std::string path = inGameFolder(catalogue, file.path);
        switch (file.action) {
        case FileAction::KeepAsBackup:
            // Here path is the name the backup gets and source is the file it preserves, so the
            // source is named first.
            text += "  keep " + inGameFolder(catalogue, file.source) + " as " + path;
            break;
        case FileAction::Replace:
            text += "  replace " + path + (file.readOnly ? " (read-only: the save stops)" : "");
            break;
        case FileAction::Create:
            text += "  create " + path;
            break;
        case FileAction::Trash:
            text += "  move " + path + " to the trash (over the limit of " +
                    std::to_string(catalogue.options.backupsToKeep) + " backups)";
            break;
        }
        text += kLineEnd;
    }
    text += std::string(kLineEnd) +
            "What these files held before, and where the cars lay, is kept in " +
            inGameFolder(catalogue, plan.undoFolder) +
            ", so that \"Undo last save\" can put the folder back as it is now." + kLineEnd;
    return text;
}

} // namespace zelk
