/*
 * Lists the careers kept for a profile and puts a chosen one back, for the command line. The two
 * commands return a JSON report with an exit code, and the two format functions turn such a report
 * into text without reading the disk again. Both commands first find the profile's folder;
 * restoring then passes the gate, looks up the version and stops there on a dry run. What the
 * format functions print therefore depends on which keys the command had set when it returned.
 */
#include "qxm/CareerRun.h"

#include "platform/RegionalTime.h"
#include "qxm/Headless.h"
#include "qxm/SaveRun.h"
#include "save/CareerRestore.h"
#include "save/SaveCommand.h"
#include "save/SaveUndoRecord.h"
#include "save/UndoCommand.h"
#include "startup/GameFolderCheck.h"
#include "text/SizeText.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTextStream>

namespace zelk::qxm {
namespace {

// Totals that are missing become null and not zeros, so totalsLine can tell a career that cannot
// be read from one with no cars or tracks.
QJsonValue totalsJson(const std::optional<CareerTotals>& totals) {
    if (!totals) {
        return QJsonValue::Null;
    }
    return QJsonObject{{"cars", totals->cars}, {"tracks", totals->tracks}};
}

// The time of change is counted in nanoseconds, while Qt takes milliseconds, so 1'500'000'000
// becomes 1500, or 1.5 seconds after the epoch. It goes out twice: "modified" in UTC for programs,
// and "date" in regional form for the text report.
QJsonObject versionJson(const CareerVersion& version) {
    constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
    return {{"name", bytes(version.name)},
            {"savedAt", version.savedAt.empty() ? QJsonValue(QJsonValue::Null)
                                                : QJsonValue(bytes(version.savedAt))},
            {"size", static_cast<qint64>(version.size)},
            {"modified",
             QDateTime::fromMSecsSinceEpoch(version.modified / kNanosecondsPerMillisecond, Qt::UTC)
                 .toString(Qt::ISODateWithMs)},
            {"date", bytes(regionalDateAndTimeOf(version.modified))},
            {"totals", totalsJson(version.totals)}};
}

// The profile's folder as the disk spells it; nothing, with the usage error, for another name.
std::optional<std::string> profileOf(const std::string& gameRoot, const std::string& profile,
                                     FileSystem& files, CommandRun& run) {
    // The folder is checked before the profile, so a wrong path is reported as such and not as a
    // missing profile. The run is filled in only on failure, and the callers then return it
    // unchanged.
    if (!isGameFolder(files, gameRoot)) {
        run = {kExitWrongCommand, {}, QString::fromStdString(notAGameFolderText(gameRoot))};
        return std::nullopt;
    }
    std::optional<std::string> folder = profileFolderNamed(files, gameRoot, profile);
    if (!folder) {
        run = {kExitWrongCommand,
               {},
               "there is no profile " + bytes(profile) +
                   " (a folder of QX-SavesSinglePM "
                   "with a Career.qxc)"};
    }
    return folder;
}

QString totalsLine(const QJsonValue& totals) {
    return totals.isNull() ? QString("cannot be read")
                           : QString("%1 cars, %2 tracks")
                                 .arg(totals["cars"].toInt())
                                 .arg(totals["tracks"].toInt());
}

// Pads the columns to 32, 22 and 9 characters. Justifying does not cut, so a longer name is
// printed whole and pushes the rest of its line to the right.
void stream(QTextStream& out, const QJsonObject& version) {
    out << "  " << version["name"].toString().leftJustified(32) << ' '
        << version["date"].toString().leftJustified(22) << ' '
        << QString::fromStdString(sizeText(static_cast<std::uint64_t>(version["size"].toInteger())))
               .rightJustified(9)
        << "  " << totalsLine(version["totals"]) << '\n';
}

} // namespace

// Only reads, and so does not pass the gate that runRestoreCareer needs.
CommandRun listCareers(const std::string& gameRoot, const std::string& profile, FileSystem& files) {
    CommandRun run;
    const std::optional<std::string> folder = profileOf(gameRoot, profile, files, run);
    if (!folder) {
        return run;
    }
    const KeptCareers kept = keptCareers(files, gameRoot, *folder);
    QJsonArray versions;
    for (const CareerVersion& version : kept.versions) {
        versions.append(versionJson(version));
    }
    run.report = {{"profile", bytes(*folder)},
                  {"totalsNow", totalsJson(kept.totalsNow)},
                  {"versions", versions},
                  {"backups", QJsonObject{{"count", kept.backupCount},
                                          {"bytes", static_cast<qint64>(kept.backupBytes)}}}};
    return run;
}

CommandRun runRestoreCareer(const std::string& gameRoot, const std::string& profile,
                            const std::string& version, bool dryRun, FileSystem& files) {
    CommandRun run;
    const std::optional<std::string> folder = profileOf(gameRoot, profile, files, run);
    if (!folder) {
        return run;
    }
    // Starts with "restored" as false, so the reports of a refusal and of a dry run are right
    // without setting it again.
    QJsonObject report{{"profile", bytes(*folder)}, {"dryRun", dryRun}, {"restored", false}};
    CommandLine frontEnd;
    // A dry run asks the gate only to look. The gate comes before the careers are read, so a
    // refusal leaves the report without a "version", and formatRestoreCareerReport chooses its
    // wording by that.
    const GateOutcome gate = passGate(FolderCommand::RestoreCareer, frontEnd, files, gameRoot,
                                      dryRun ? GateMode::Look : GateMode::Run);
    if (!gate.goesOn()) {
        return {kExitFailed, withRefusal(report, gate.reason)};
    }
    const KeptCareers kept = keptCareers(files, gameRoot, *folder);
    // Points to one of the versions in kept, so kept has to stay alive and unchanged until
    // restoreCareer is done.
    const CareerVersion* chosen = findCareerVersion(kept, version);
    if (!chosen) {
        return {kExitWrongCommand,
                {},
                "the career of " + bytes(*folder) + " has no kept version " + bytes(version) +
                    " (qxm careers lists them)"};
    }
    report["version"] = versionJson(*chosen);
    if (dryRun) {
        report["messages"] = QJsonArray{};
        return {kExitCompleted, report};
    }
    // Loaded only after the dry run has returned. The restore needs two things from the catalogue:
    // the registered sceneries and the number of saves the undo history holds.
    const HeadlessStart start(gameRoot, files, true);
    const std::vector<std::string> registered = registeredSceneryFolders(start.catalogue);
    CollectedMessages dialogs;
    LocalClock clock;
    const bool restored = restoreCareer(files, dialogs, gameRoot, kept, *chosen, registered,
                                        start.catalogue.options.undoSaves, clock);
    report["restored"] = restored;
    report["messages"] = dialogs.messages;
    // On success the key is still there, as null, so a reader of the report need not test for it.
    report["error"] = restored ? QJsonValue(QJsonValue::Null) : QJsonValue(dialogs.lastError);
    return {restored ? kExitCompleted : kExitFailed, report};
}

QString formatCareersReport(const QJsonObject& report) {
    QString text;
    QTextStream out(&text);
    out << report["profile"].toString() << "'s career now: " << totalsLine(report["totalsNow"])
        << '\n';
    // Printed in the order of the report; nothing is sorted here, so "newest first" relies on the
    // order keptCareers gave.
    const QJsonArray versions = report["versions"].toArray();
    out << (versions.isEmpty() ? "No kept versions.\n" : "Kept versions, newest first:\n");
    for (const QJsonValue& version : versions) {
        stream(out, version.toObject());
    }
    const QJsonValue backups = report["backups"];
    out << backups["count"].toInt() << " backup copies take "
        << QString::fromStdString(
               sizeText(static_cast<std::uint64_t>(backups["bytes"].toInteger())))
        << ".\n";
    return text;
}

QString formatRestoreCareerReport(const QJsonObject& report) {
    QString text;
    QTextStream out(&text);
    // The dry run is tested before the result, because its "restored" is false too and it would
    // otherwise read "Not restored".
    if (report["version"].isObject()) {
        out << (report["dryRun"].toBool()     ? "Would restore "
                : report["restored"].toBool() ? "Restored "
                                              : "Not restored: ")
            << report["profile"].toString() << "'s career:\n";
        stream(out, report["version"].toObject());
    } else {
        // Refused before a version was chosen: there is none to name.
        out << "Not restored: " << report["profile"].toString() << "'s career stays as it is.\n";
    }
    if (report["restored"].toBool()) {
        out << "qxm undo puts back the career it replaced.\n";
    }
    // Without "messages" in the report, toArray gives an empty array and nothing is printed.
    for (const QJsonValue& box : report["messages"].toArray()) {
        out << "  [" << box["caption"].toString() << "] " << box["text"].toString() << '\n';
    }
    return text;
}

} // namespace zelk::qxm
