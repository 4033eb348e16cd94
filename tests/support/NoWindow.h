#pragma once

#include "settings/SettingsTarget.h"
#include "startup/StartupScan.h"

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

} // namespace zelk::fixtures
