/*
 * Runs the start-up scans without a window and turns what they say into JSON and terminal text.
 * HeadlessStart fills its catalogue through an Outcomes observer while CollectedMessages records
 * the message boxes. Texts travel as one character per byte, made by bytes(), until terminalText
 * decodes them for reading.
 */
#include "qxm/Headless.h"

#include "install/EntryNames.h"
#include "save/UndoCommand.h"
#include "settings/SettingsTarget.h"
#include "startup/StartupScan.h"
#include "text/CodePages.h"
#include "text/Utf8.h"

#include <algorithm>

namespace zelk::qxm {
namespace {

class Outcomes : public StartupObserver {
public:
    // Holds the scenery outcome by reference, so sceneriesScanned writes straight into the
    // variable the caller passed, which must outlive this object.
    Outcomes(Catalogue& catalogue, SceneryScanOutcome& sceneries, bool changesNothing)
        : target_(catalogue), sceneries_(sceneries), changesNothing_(changesNothing) {}
    SettingsTarget& settingsTarget() override { return target_; }
    void carsScanned(bool) override {}
    void sceneriesScanned(SceneryScanOutcome outcome) override { sceneries_ = outcome; }
    void profilesScanned(bool) override {}
    bool changesNothing() const override { return changesNothing_; }
    // A look at the folder leaves it as it is: qxm undo completes it, or discards it.
    void undoWasCutShort(Platform& platform, const std::string&) override {
        platform.dialogs.messageBox(kCutShortUndoWaits, kApplicationTitle, MessageIcon::Warning);
    }

private:
    CatalogueSettingsTarget target_;
    SceneryScanOutcome& sceneries_;
    bool changesNothing_;
};

} // namespace

// The bytes C3 AB become the two characters U+00C3 U+00AB. Nothing is lost, and toLatin1 gives the
// same bytes back.
QString bytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray terminalText(const QString& text) {
    QByteArray out;
    for (const QString& line : text.split('\n')) {
        // A character above U+00FF can't have come from bytes(), so such a line is real text and
        // is written as UTF-8.
        const bool allBytes =
            std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        const QByteArray raw = line.toLatin1();
        if (!allBytes || isValidUtf8(std::string_view(raw.constData(), raw.size()))) {
            out += allBytes ? raw : line.toUtf8();
        } else {
            std::string decoded;
            for (const char c : raw) {
                const auto byte = static_cast<unsigned char>(c);
                // Bytes below 80 are ASCII; the table starts at byte 80. A lone EB is not valid
                // UTF-8, so it is looked up at index 6B and written as C3 AB.
                appendUtf8(decoded, byte < 0x80 ? char16_t{byte} : kWindows1252High[byte - 0x80]);
            }
            out += QByteArray::fromStdString(decoded);
        }
        out += '\n';
    }
    // Each piece got a line break, one more than the text had, so the last is taken off. An empty
    // text gives one empty piece and comes out empty.
    out.chop(1);
    return out;
}

void CollectedMessages::messageBox(const std::string& text, const std::string& caption,
                                   MessageIcon icon) {
    const QJsonObject box{{"caption", bytes(caption)}, {"text", bytes(text)}};
    messages.append(box);
    if (icon == MessageIcon::Error) {
        // A later error box replaces an earlier one, while messages keeps both.
        lastError = box;
    }
}

QJsonObject withRefusal(QJsonObject report, const std::string& reason) {
    const QJsonObject box{{"caption", kApplicationTitle}, {"text", bytes(reason)}};
    report["messages"] = QJsonArray{box};
    report["error"] = box;
    return report;
}

HeadlessStart::HeadlessStart(const std::string& gameRoot, FileSystem& files, bool changesNothing)
    : files(files) {
    // Must be set before the scans, which are given the folder through the catalogue.
    catalogue.gameRoot = gameRoot;
    Outcomes outcomes(catalogue, sceneries, changesNothing);
    runStartupScans(catalogue, platform, outcomes);
}

} // namespace zelk::qxm
