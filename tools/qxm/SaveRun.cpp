/*
 * Runs a save of a game folder without the window, shows in a dry run what it would do, and
 * completes or discards a save that was cut short. Each of the three commands passes
 * takeGameFolder first and ends there if it is refused. Saving and completing then build a
 * HeadlessStart, put the choices into its catalogue and meet in saveStarted, while a dry run stops
 * at the plan and discarding needs no catalogue. The outcome is a SaveRun whose JSON report
 * formatSaveReport turns into text, so the keys and words written here and read there have to
 * agree.
 */
#include "qxm/SaveRun.h"

#include "catalogue/CarFolders.h"
#include "catalogue/ListTexts.h"
#include "catalogue/ShownGamePath.h"
#include "commands/CheckTexts.h"
#include "platform/IoError.h"
#include "qxm/ChangesFile.h"
#include "qxm/Headless.h"
#include "save/FrontEndUpdates.h"
#include "save/SaveCommand.h"
#include "save/SaveJournal.h"
#include "save/SavePlan.h"
#include "save/UnreadGameFiles.h"
#include "settings/SettingsTarget.h"
#include "startup/GameFolderCheck.h"
#include "text/Quoted.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <functional>
#include <stdexcept>

namespace zelk::qxm {
namespace {

// Cuts the game folder off the front of a path. The slash belongs to the prefix: with gameRoot
// "/g", "/g/cars/a" becomes "cars/a", while "/gx/a" and "/g" itself stay whole.
QString relative(const std::string& gameRoot, const std::string& path) {
    const std::string prefix = gameRoot + "/";
    return bytes(path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path);
}

// gateWarnings: what the checks before a save found that a save would refuse for.
QJsonObject dryRunReport(const Catalogue& catalogue, FileSystem& files,
                         const std::vector<std::string>& gateWarnings) {
    const SavePlan plan = planSave(catalogue, files);
    // Messages collect here in the order they are found: clashes, refused set-asides, read-only
    // files, the gate's warnings, the front end update and last the parked folder. The text report
    // prints them in that order.
    CollectedMessages warnings;
    QJsonArray moves;
    for (const CarMove& move : plan.moves) {
        const std::string& folder = catalogue.car(move.car).folder;
        moves.append(QJsonObject{{"folder", bytes(folder)},
                                 {"from", relative(catalogue.gameRoot, move.from)},
                                 {"to", relative(catalogue.gameRoot, move.to)},
                                 {"install", move.destination == CarPlace::Installed},
                                 {"clash", move.clashForeseen}});
        // A clash does not take the move off the list: the entry stays, marked with clash, and a
        // message names the folder. runSave still ends a dry run with kExitCompleted.
        if (move.clashForeseen) {
            Err(warnings, takenAt(move.destination), folder);
        }
    }
    QJsonArray setAside;
    for (const std::string& path : plan.setAside) {
        setAside.append(relative(catalogue.gameRoot, path));
    }
    if (!plan.setAsideRefused.empty()) {
        showIoError(warnings, plan.setAsideRefused);
    }
    QJsonArray planned;
    for (const PlannedFile& file : plan.files) {
        // The last branch takes whatever action is not one of the three named before it, so a new
        // FileAction would be reported as "create" until it gets a branch. formatSaveReport prints
        // these words and compares with "backup".
        QJsonObject entry{{"action", file.action == FileAction::KeepAsBackup ? "backup"
                                     : file.action == FileAction::Replace    ? "replace"
                                     : file.action == FileAction::Trash      ? "trash"
                                                                             : "create"},
                          {"path", relative(catalogue.gameRoot, file.path)}};
        // The source member is there only when the planned file has one. formatSaveReport reads it
        // for backups, to name the old file.
        if (!file.source.empty()) {
            entry["source"] = relative(catalogue.gameRoot, file.source);
        }
        // Present only when true, unlike clash and install, which each move carries. The IoError
        // is built just for its text and is not thrown.
        if (file.readOnly) {
            entry["readOnly"] = true;
            showIoError(warnings, IoError::readOnly(file.path).what());
        }
        planned.append(entry);
    }
    const std::string carsFolder = carPlaceFolder(files, catalogue.gameRoot, CarPlace::Installed);
    // The gate was passed with GateMode::Look, so what would make a real save refuse arrives here
    // as warnings and the plan is still shown.
    for (const std::string& warning : gateWarnings) {
        warnings.messageBox(warning, kApplicationTitle, MessageIcon::Warning);
    }
    if (const std::string update = frontEndUpdateMessage(catalogue.gameRoot, plan.frontEnd);
        !update.empty()) {
        warnings.messageBox(update, kApplicationTitle, MessageIcon::Warning);
    }
    // Told only when the folder of installed cars is there and the one for parked cars is not;
    // without the first, this message would add nothing useful about the second.
    if (files.isDirectory(carsFolder) &&
        !files.exists(carPlaceFolder(files, catalogue.gameRoot, CarPlace::Parked))) {
        warnings.messageBox("The folder " + quoted(shownGamePath(kParkedCarsPath)) +
                                " does not exist yet; the save makes it.",
                            kApplicationTitle, MessageIcon::Warning);
    }
    // The dryRun member makes formatSaveReport take its branch for plans and read the boxes from
    // "warnings", where the other reports have "messages".
    return {{"dryRun", true},
            {"moves", moves},
            {"setAside", setAside},
            {"files", planned},
            {"undo", relative(catalogue.gameRoot, plan.undoFolder)},
            {"warnings", warnings.messages}};
}

// Reports the state after SaveAll. A save that ended early but did something has both "saved" true
// and an error; only SaveResult::NothingSaved gives "saved" false. The error is null exactly when
// the save completed.
QJsonObject saveReport(HeadlessStart& start, SaveResult result) {
    QJsonArray cars;
    // Each car's object is a copy of one with its members in place, which costs half as much
    // as inserting them: a large game has tens of thousands.
    const QString enabled("enabled");
    const QString folder("folder");
    const QString location("location");
    // Holds the three keys the loop assigns. A key set in the loop but missing here would be
    // inserted anew for each car, and the gain would be lost.
    const QJsonObject members{{enabled, false}, {folder, QString()}, {location, QString()}};
    const QJsonValue installed(placeText(CarPlace::Installed));
    const QJsonValue parked(placeText(CarPlace::Parked));
    for (const CarEntry& car : start.catalogue.cars) {
        QJsonObject carReport = members;
        carReport[enabled] = car.enabled;
        carReport[folder] = bytes(car.folder);
        carReport[location] = car.location == CarPlace::Installed ? installed : parked;
        cars.append(carReport);
    }
    return {{"messages", start.dialogs.messages},
            {"error", result != SaveResult::Completed ? QJsonValue(start.dialogs.lastError)
                                                      : QJsonValue(QJsonValue::Null)},
            {"saved", result != SaveResult::NothingSaved},
            {"cars", cars},
            {"selectedCarCount", start.catalogue.selectedCarCount()}};
}

// A save that may not start: status 1 and its reason as the one message, before the scan.
SaveRun refused(const std::string& reason) {
    // Has the members a reader of a save report looks for, with no cars, so that formatSaveReport
    // prints "Nothing was saved." and then the reason. discardSave uses it for its failures too.
    return {
        kExitFailed,
        withRefusal({{"saved", false}, {"cars", QJsonArray{}}, {"selectedCarCount", 0}}, reason)};
}

// Passes the checks before command and takes the game folder's lock, held from the scan to the
// end of the save so that what the scan saw is what is saved (a look takes none); the refusal
// when it may not go on.
std::optional<SaveRun> takeGameFolder(FolderCommand command, const std::string& gameRoot,
                                      FileSystem& files, GateOutcome& gate,
                                      GateMode mode = GateMode::Run) {
    // The gate is filled in for the caller because it must outlive this call: the lock has to last
    // through the scan and the save, and runSave reads the gate's warnings later.
    CommandLine frontEnd;
    gate = passGate(command, frontEnd, files, gameRoot, mode);
    // Asked before goesOn because the two refusals differ: a wrong target gives kExitWrongCommand
    // with an empty report and the reason in changesError, any other refusal gives kExitFailed
    // with the reason inside the report.
    if (gate.wrongTarget()) {
        return SaveRun{kExitWrongCommand, {}, QString::fromStdString(gate.reason)};
    }
    if (!gate.goesOn()) {
        return refused(gate.reason);
    }
    // No value means that the command may go on.
    return std::nullopt;
}

// The save itself, once the choices are in the catalogue. A start-up that could not read what
// the save would write over saves nothing; cars it could not read are only moved, and named.
SaveRun saveStarted(HeadlessStart& start) {
    // Has to come before SaveAll, as nothing may be written when this gives a reason.
    if (const std::string blocked = saveBlocked(start.catalogue); !blocked.empty()) {
        return refused(blocked);
    }
    start.dialogs.messages = {}; // the save's boxes, not those of the start-up
    start.dialogs.lastError = {};
    LocalClock clock;
    const SaveResult result = SaveAll(start.catalogue, start.files, start.dialogs, clock);
    // These warnings are added after the boxes of SaveAll and before saveReport copies the
    // messages, so they stand last in the report. They leave the status at kExitCompleted.
    if (result == SaveResult::Completed) {
        forgetSetAside(start.catalogue);
        for (const std::string& warning : unreadCarWarnings(start.catalogue)) {
            start.dialogs.messageBox(warning, kApplicationTitle, MessageIcon::Warning);
        }
    }
    return {result == SaveResult::Completed ? kExitCompleted : kExitFailed,
            saveReport(start, result)};
}

} // namespace

SaveRun runSave(const std::string& gameRoot, const QByteArray& changes, bool dryRun,
                FileSystem& files) {
    // Declared before start and so destroyed after it: the gate lasts as long as the catalogue
    // scanned under it. The other commands keep the same order.
    GateOutcome gate;
    if (std::optional<SaveRun> refusal = takeGameFolder(FolderCommand::Save, gameRoot, files, gate,
                                                        dryRun ? GateMode::Look : GateMode::Run)) {
        return *refusal;
    }
    HeadlessStart start(gameRoot, files, dryRun);
    try {
        // The changes only touch the catalogue in memory. If one of them is wrong, the return
        // comes before any plan or save, and whatever was already applied goes away with start.
        applyChanges(changes, start.catalogue);
    } catch (const WrongChanges& wrong) {
        return {kExitWrongCommand, {}, QString::fromStdString(wrong.what())};
    }
    // A dry run ends here and never gets to saveStarted, where SaveAll is called. Its status is
    // kExitCompleted however many warnings the report holds.
    if (dryRun) {
        return {kExitCompleted, dryRunReport(start.catalogue, start.files, gate.warnings)};
    }
    return saveStarted(start);
}

SaveRun completeSave(const std::string& gameRoot, FileSystem& files) {
    GateOutcome gate;
    if (std::optional<SaveRun> refusal =
            takeGameFolder(FolderCommand::CompleteSave, gameRoot, files, gate)) {
        return *refusal;
    }
    HeadlessStart start(gameRoot, files);
    std::optional<std::vector<std::string>> journal;
    try {
        // Two failures are kept apart: a journal that cannot be read throws and gives status 1
        // with a report, while no journal at all gives status 2 and a text in changesError.
        journal = readSaveJournal(start.files, gameRoot);
    } catch (const IoError& error) {
        return refused(std::string(error.what()) + ".");
    }
    if (!journal) { // not one this program wrote: nothing it could complete
        return {kExitWrongCommand,
                {},
                QString::fromStdString(
                    noSaveCutShortText(FolderCommand::CompleteSave, FrontEnd::CommandLine))};
    }
    // The journal's choices go into the catalogue scanned just now, and then the same saveStarted
    // runs as for runSave. The save therefore starts from the folder as it is, with the cars where
    // the interrupted save left them.
    CatalogueSettingsTarget target(start.catalogue);
    applySaveJournal(*journal, start.catalogue, target);
    return saveStarted(start);
}

SaveRun discardSave(const std::string& gameRoot, FileSystem& files) {
    GateOutcome gate;
    if (std::optional<SaveRun> refusal =
            takeGameFolder(FolderCommand::DiscardSave, gameRoot, files, gate)) {
        return *refusal;
    }
    // No HeadlessStart here: dropping the journal needs neither a scan nor a catalogue, only the
    // checks and the lock.
    try {
        discardInterruptedSave(files, gameRoot);
    } catch (const IoError& error) {
        return refused(std::string(error.what()) + ".");
    }
    // Has "discarded" in place of "saved" and "cars", which is why formatSaveReport asks for it
    // first.
    return {kExitCompleted, QJsonObject{{"discarded", true},
                                        {"messages", QJsonArray{}},
                                        {"error", QJsonValue(QJsonValue::Null)}}};
}

QString formatSaveReport(const QJsonObject& report) {
    QString out;
    QTextStream stream(&out);
    // A missing member reads as false, so each report falls through to its own branch. Further
    // down "saved" defaults to true: only a report that says false counts as nothing saved.
    if (report["discarded"].toBool()) {
        stream << "The save that was cut short is discarded; the game folder stays as it is.\n";
    } else if (report["dryRun"].toBool()) {
        stream << "A save would:\n";
        for (const QJsonValue& move : report["moves"].toArray()) {
            stream << "  " << (move["install"].toBool() ? "install " : "park    ")
                   << move["from"].toString() << " -> " << move["to"].toString() << '\n';
        }
        for (const QJsonValue& folder : report["setAside"].toArray()) {
            stream << "  trash   " << folder.toString() << " (set aside; undo brings it back)\n";
        }
        for (const QJsonValue& file : report["files"].toArray()) {
            // Pads the action to eight characters, the width of the words written out above, so
            // that "create" lines up with "install " and "trash   ".
            stream << "  " << QString("%1").arg(file["action"].toString(), -8)
                   << file["path"].toString();
            if (file["action"].toString() == "backup") {
                stream << " (the old " << file["source"].toString() << ")";
            }
            stream << '\n';
        }
        stream << "  keep    " << report["undo"].toString()
               << " (what the save replaces, to undo it)\n";
    } else if (!report["saved"].toBool(true)) {
        stream << "Nothing was saved.\n";
    } else {
        const QJsonValue error = report["error"];
        // A car whose tick and place still differ after the save is one whose move failed; the
        // count says where the cars are.
        int failedMoves = 0;
        int installed = 0;
        for (const QJsonValue& car : report["cars"].toArray()) {
            // The text must be the one placeText gives for CarPlace::Installed, since saveReport
            // writes the location with it.
            const bool inPlace = car["location"].toString() == "std";
            // Booleans count as 0 or 1. With one car ticked and installed, one ticked but parked
            // and one unticked and parked, the line reads "Saved. 1 of 3 cars installed; 1 move
            // failed."
            failedMoves += car["enabled"].toBool() != inPlace;
            installed += inPlace;
        }
        stream << (error.isNull() ? "Saved." : "The save ended early.") << ' ' << installed
               << " of " << report["cars"].toArray().size() << " cars installed";
        if (failedMoves > 0) {
            stream << "; " << failedMoves << (failedMoves == 1 ? " move" : " moves") << " failed";
        }
        stream << ".\n";
    }
    const QJsonArray boxes =
        report["dryRun"].toBool() ? report["warnings"].toArray() : report["messages"].toArray();
    for (const QJsonValue& box : boxes) {
        QString message = box["text"].toString();
        // Both orders of the line-break pair become one newline before newlines become spaces, so
        // a pair gives one space and not a stray carriage return. Each box stays on one line.
        message.replace("\n\r", "\n").replace("\r\n", "\n").replace('\n', ' ');
        stream << "  [" << box["caption"].toString() << "] " << message << '\n';
    }
    return out;
}

} // namespace zelk::qxm
