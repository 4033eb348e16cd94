#pragma once

#include "install/AddonFinder.h"
#include "platform/FileSystem.h"
#include "platform/StepProgress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// What no add-on needs, so that an archive bomb is stopped as it unpacks, counted on the bytes
// it really gives rather than on what its headers claim: more than maxBytes in all, or more
// than maxRatio times the archive's own size once past ratioFloor.
struct InstallLimits {
    std::uint64_t maxBytes = std::uint64_t{8} << 30;
    std::uint64_t maxRatio = 100;
    std::uint64_t ratioFloor = std::uint64_t{64} << 20;
};

struct PlannedAddon {
    FoundAddon found;
    std::string refusal; // why it is not installed: its name is taken, or it failed
    bool clash = false;  // its name is taken
    bool installed = false;
    // Why its car or track file cannot be read as the start-up reads it: it installs, but the
    // game and the manager will not show it as it should be.
    std::string unreadable;
};

struct PlannedArchive {
    std::string path;
    std::string shownName; // its file name, as messages name it
    std::string refusal;   // set when nothing of it is installed, and why
    std::vector<PlannedAddon> addons;
    std::vector<int> addonOfEntry;
};

struct InstallPlan {
    std::vector<PlannedArchive> archives;
    // Every add-on found is, or was, installed.
    bool everythingInstalls() const;
};

// Reads each archive's list of files, finds its add-ons and refuses those whose folder name is
// taken in any letter case: in QX-EditCars or its bak for a car, in QX-EditTracks for a
// scenery, or by an add-on found before it. Changes nothing. A game folder that cannot be
// listed is an IoError.
InstallPlan planInstall(FileSystem& files, const std::string& gameRoot,
                        const std::vector<std::string>& archivePaths);

// Installs what the plan accepts, archive by archive: unpacks its add-ons into a folder of its
// own inside the game folder, then moves each into place with a move that never replaces. A
// failure or a kill leaves no add-on half-installed under its real name; an archive that
// breaks a limit or fails to unpack installs nothing. The plan records each outcome.
void installPlanned(InstallPlan& plan, FileSystem& files, const std::string& gameRoot,
                    StepProgress& progress = unwatchedSteps(), const InstallLimits& limits = {});

// Every message of the plan for the player, in order: refused archives and add-ons.
std::vector<std::string> installMessages(const InstallPlan& plan);
// The add-ons to install whose car or track file cannot be read, for the player.
std::vector<std::string> installWarnings(const InstallPlan& plan);

} // namespace zelk
