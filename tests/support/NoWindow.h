#pragma once

#include "settings/SettingsTarget.h"
#include "startup/StartupScan.h"
#include "support/Recorders.h"

#include <string>

namespace zelk::fixtures {

// The start-up without a window: the settings go to the catalogue, the outcomes nowhere.
class NoWindow : public StartupObserver {
public:
    explicit NoWindow(Catalogue& catalogue) : target_(catalogue) {}
    SettingsTarget& settingsTarget() override { return target_; }
    void carsScanned(bool) override {}
    void sceneriesScanned(SceneryScanOutcome) override {}
    void profilesScanned(bool) override {}

private:
    CatalogueSettingsTarget target_;
};

// The catalogue of a start-up of gameRoot without a window, what it showed in recorders.
inline Catalogue scannedCatalogue(const std::string& gameRoot, RecordingPlatform& recorders) {
    Catalogue catalogue;
    catalogue.gameRoot = gameRoot;
    NoWindow window(catalogue);
    Platform platform = recorders.platform();
    runStartupScans(catalogue, platform, window);
    return catalogue;
}

// The same, what it showed forgotten.
inline Catalogue startedCatalogue(const std::string& gameRoot, RecordingPlatform& recorders) {
    Catalogue catalogue = scannedCatalogue(gameRoot, recorders);
    recorders.dialogs.boxes.clear();
    return catalogue;
}

} // namespace zelk::fixtures
