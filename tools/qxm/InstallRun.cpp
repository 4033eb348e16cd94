/*
 * Plans the installation of archives or folders into a game folder, carries the plan out unless it
 * is a dry run, and reports it as JSON and as text. runInstall passes the gate, makes an
 * InstallPlan, lets installPlanned work on it, and has report() turn it into JSON. After a real
 * install that added a scenery, the folder is scanned again for shared engine names.
 * formatInstallReport reads the JSON alone, so its keys must match those of report().
 */
#include "qxm/InstallRun.h"

#include "catalogue/SharedEngineNames.h"
#include "install/AddonInstall.h"
#include "install/InstallSummary.h"
#include "platform/IoError.h"
#include "qxm/Headless.h"
#include "save/SaveCommand.h"
#include "startup/GameFolderCheck.h"

#include <QJsonArray>
#include <QTextStream>

namespace zelk::qxm {
namespace {

// Makes "no text" a JSON null, which formatInstallReport relies on: it tells a failure from a
// success by isNull and prints just real strings.
QJsonValue textOrNull(const std::string& text) {
    return text.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(bytes(text));
}

// Looks at what was installed, not at what was planned, so it has a meaning only after
// installPlanned has run.
bool installedAScenery(const InstallPlan& plan) {
    for (const PlannedArchive& archive : plan.archives) {
        for (const PlannedAddon& addon : archive.addons) {
            if (addon.installed && addon.found.kind == AddonKind::Scenery) {
                return true;
            }
        }
    }
    return false;
}

// What the window says when it reads the folder again after an install: a scenery installed
// beside another of its engine name, an update unpacked into a new folder say, can be told
// from it only by ticking one.
std::string sharedEngineNamesAfter(const InstallPlan& plan, const std::string& gameRoot,
                                   FileSystem& files) {
    // Saves a full scan of the game folder when no scenery was added.
    if (!installedAScenery(plan)) {
        return {};
    }
    // The scan has to be a new one, since the plan knows nothing of the sceneries already there.
    // The true makes it a start that changes nothing in the folder.
    const HeadlessStart after(gameRoot, files, true);
    return sharedEngineNamesMessage(after.catalogue);
}

// Reads the plan as it stands at the call: "installed" and the refusals tell the result of an
// install only if installPlanned ran before.
QJsonObject report(const InstallPlan& plan, bool dryRun, const std::string& afterInstall) {
    QJsonArray archives;
    for (const PlannedArchive& archive : plan.archives) {
        QJsonArray addons;
        for (const PlannedAddon& addon : archive.addons) {
            addons.append(
                QJsonObject{{"kind", addon.found.kind == AddonKind::Car ? "car" : "scenery"},
                            {"folder", bytes(addon.found.folder)},
                            {"size", static_cast<double>(addon.found.size)},
                            {"clash", addon.clash},
                            {"installed", addon.installed},
                            {"error", textOrNull(addon.refusal)},
                            {"unreadable", textOrNull(addon.unreadable)}});
        }
        archives.append(QJsonObject{{"archive", bytes(archive.path)},
                                    {"error", textOrNull(archive.refusal)},
                                    {"addons", addons}});
    }
    QJsonArray messages;
    for (const std::string& message : installMessages(plan)) {
        messages.append(bytes(message));
    }
    QJsonArray warnings;
    for (const std::string& warning : installWarnings(plan)) {
        warnings.append(bytes(warning));
    }
    // Added last, so it follows the plan's own warnings; it is empty after a dry run.
    if (!afterInstall.empty()) {
        warnings.append(bytes(afterInstall));
    }
    // "error" repeats the first message, so a reader can test one key for null. With two messages,
    // both are in "messages" and the first is also the error.
    return {{"dryRun", dryRun},
            {"archives", archives},
            {"messages", messages},
            {"warnings", warnings},
            {"error", messages.isEmpty() ? QJsonValue(QJsonValue::Null) : messages.first()}};
}

} // namespace

CommandRun runInstall(const std::string& gameRoot, const std::vector<std::string>& archives,
                      bool dryRun, FileSystem& files) {
    // Gives a refusal the same keys as report() writes, with no archives. formatInstallReport
    // depends on that: it prints the messages themselves when the archive list is empty.
    const auto refused = [](const std::string& reason) {
        const QJsonValue message = bytes(reason);
        return CommandRun{kExitFailed, QJsonObject{{"dryRun", false},
                                                   {"archives", QJsonArray{}},
                                                   {"messages", QJsonArray{message}},
                                                   {"warnings", QJsonArray{}},
                                                   {"error", message}}};
    };
    CommandLine frontEnd;
    // A dry run asks the gate just to look, a real one to run. The gate comes before the plan, so
    // a refused command reads no archives.
    const GateOutcome gate = passGate(FolderCommand::Install, frontEnd, files, gameRoot,
                                      dryRun ? GateMode::Look : GateMode::Run);
    // Tested before goesOn, because a wrong target is a usage error with its own exit status and
    // no report, while any other refusal gets a report.
    if (gate.wrongTarget()) {
        return {kExitWrongCommand, {}, QString::fromStdString(gate.reason)};
    }
    if (!gate.goesOn()) {
        return refused(gate.reason);
    }
    InstallPlan plan;
    try {
        plan = planInstall(files, gameRoot, archives);
    } catch (const IoError& error) {
        // Only planning is covered by this catch; the calls after it stand outside the try.
        return refused(std::string(error.what()) + ".");
    }
    std::string afterInstall;
    if (!dryRun) {
        // Works on this same plan object, so both the scan below and the final report must come
        // after it.
        installPlanned(plan, files, gameRoot);
        afterInstall = sharedEngineNamesAfter(plan, gameRoot, files);
    }
    // A dry run fails in the same way as a real one when not everything in the plan installs, so a
    // script can use its exit status as a test.
    return {plan.everythingInstalls() ? kExitCompleted : kExitFailed,
            report(plan, dryRun, afterInstall)};
}

QString formatInstallReport(const QJsonObject& report) {
    QString out;
    QTextStream stream(&out);
    const bool dryRun = report["dryRun"].toBool();
    for (const QJsonValue& archive : report["archives"].toArray()) {
        stream << archive["archive"].toString() << ":\n";
        for (const QJsonValue& addon : archive["addons"].toArray()) {
            // The first match wins. An add-on that has both a clash and an error shows "name
            // taken"; one with neither, and not installed, shows "to install" in a dry run and
            // "not installed" otherwise.
            const QString outcome = addon["clash"].toBool()       ? "name taken"
                                    : addon["installed"].toBool() ? "installed"
                                    : !addon["error"].isNull()    ? "failed"
                                    : dryRun                      ? "to install"
                                                                  : "not installed";
            // Negative widths align left, positive ones right: the kind in 8 columns, the folder
            // in 30, the size in 10. A longer text is not cut and pushes the rest along. Each
            // field has its own arg, so a "%1" in a folder's name is not taken for a placeholder.
            stream << "  " << QString("%1").arg(addon["kind"].toString(), -8)
                   << QString("%1").arg(addon["folder"].toString(), -30) << ' '
                   << QString("%1").arg(QString::fromStdString(sizeText(
                                            static_cast<std::uint64_t>(addon["size"].toDouble()))),
                                        10)
                   << "  " << outcome << '\n';
        }
        // What concerns this archive, under it.
        const auto say = [&](const QJsonValue& text) {
            // A null from textOrNull is not a string, so callers can pass a field without testing
            // it first.
            if (text.isString()) {
                stream << "  [" << kApplicationTitle << "] " << text.toString() << '\n';
            }
        };
        say(archive["error"]);
        for (const QJsonValue& addon : archive["addons"].toArray()) {
            say(addon["error"]);
            if (addon["error"].isNull()) { // "installs, but …" of one that does not is no help
                say(addon["unreadable"]);
            }
        }
    }
    // With no archives there is nothing to print a message under, as after a refusal by the gate
    // or a failed plan.
    if (report["archives"].toArray().isEmpty()) {
        for (const QJsonValue& message : report["messages"].toArray()) {
            stream << "  [" << kApplicationTitle << "] " << message.toString() << '\n';
        }
    }
    // What concerns the game folder as a whole, after it: the warnings not said under an
    // add-on.
    QStringList saidUnderAddons;
    for (const QJsonValue& archive : report["archives"].toArray()) {
        for (const QJsonValue& addon : archive["addons"].toArray()) {
            // Collected even for an add-on with an error, whose "unreadable" text was left out
            // above; its warning is therefore left out below as well.
            saidUnderAddons += addon["unreadable"].toString();
        }
    }
    for (const QJsonValue& warning : report["warnings"].toArray()) {
        // Compares whole texts, so a warning is dropped only if it equals an add-on's "unreadable"
        // text to the letter.
        if (!saidUnderAddons.contains(warning.toString())) {
            stream << "[" << kApplicationTitle << "] " << warning.toString() << '\n';
        }
    }
    return out;
}

} // namespace zelk::qxm
