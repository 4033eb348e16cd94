#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Platform.h"
#include "scan/SceneryScan.h"
#include "settings/SettingsTarget.h"

#include <optional>
#include <string>
#include <vector>

namespace zelk {

// Learns the results of the start-up steps as they happen, to bring a window up to date.
class StartupObserver {
public:
    virtual ~StartupObserver() = default;
    // Receives the options of the settings file; default: none.
    virtual SettingsTarget& settingsTarget() = 0;
    virtual void carsScanned(bool carsFolderFound) = 0;
    virtual void sceneriesScanned(SceneryScanOutcome outcome) = 0;
    virtual void profilesScanned(bool profilesFolderFound) = 0;
    // A look that must leave the game folder as it is (a dry run): a missing bak folder is not
    // made. Default: the start-up makes it.
    virtual bool changesNothing() const { return false; }
    // An undo was cut short since it began; called under the folder's lock, before the scans, so
    // that they see what it leaves. Default: complete it, and say so.
    virtual void undoWasCutShort(Platform& platform, const std::string& gameRoot);
    // A save was cut short since the last start; journal: the choices it kept, if any.
    // Default: say so and how to complete it.
    virtual void saveWasCutShort(Platform& platform,
                                 const std::optional<std::vector<std::string>>& journal);
};

// Removes what a killed install left, then reads the settings file of the game folder and runs
// the car, scenery and profile scans in this order. An input/output failure of one step is reported
// and the next step runs. Last, a save cut short since the last start is reported.
void runStartupScans(Catalogue& catalogue, Platform& platform, StartupObserver& observer);

} // namespace zelk
