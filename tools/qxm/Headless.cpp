#include "qxm/Headless.h"

#include "settings/SettingsTarget.h"
#include "startup/StartupScan.h"

namespace zelk::qxm {
namespace {

class Outcomes : public StartupObserver {
public:
    Outcomes(Catalogue& catalogue, SceneryScanOutcome& sceneries, bool changesNothing)
        : target_(catalogue), sceneries_(sceneries), changesNothing_(changesNothing) {}
    SettingsTarget& settingsTarget() override { return target_; }
    void carsScanned(bool) override {}
    void sceneriesScanned(SceneryScanOutcome outcome) override { sceneries_ = outcome; }
    void profilesScanned(bool) override {}
    bool changesNothing() const override { return changesNothing_; }

private:
    CatalogueSettingsTarget target_;
    SceneryScanOutcome& sceneries_;
    bool changesNothing_;
};

} // namespace

QString bytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void CollectedMessages::messageBox(const std::string& text, const std::string& caption,
                                   MessageIcon icon) {
    const QJsonObject box{{"caption", bytes(caption)}, {"text", bytes(text)}};
    messages.append(box);
    if (icon == MessageIcon::Error) {
        lastError = box;
    }
}

HeadlessStart::HeadlessStart(const std::string& gameRoot, FileSystem& files, bool changesNothing)
    : files(files) {
    catalogue.gameRoot = gameRoot;
    Outcomes outcomes(catalogue, sceneries, changesNothing);
    runStartupScans(catalogue, platform, outcomes);
}

} // namespace zelk::qxm
