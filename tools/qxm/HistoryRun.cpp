/*
 * Lists the steps of a game folder's save history as JSON and lays that report out as lines for
 * the terminal. listHistory checks the folder, reads the entries and converts each with entryJson,
 * keeping the order in which historyEntries returns them. formatHistoryReport works from the JSON
 * alone, so the key names in the two must agree.
 */
#include "qxm/HistoryRun.h"

#include "platform/IoError.h"
#include "qxm/Headless.h"
#include "qxm/SaveRun.h"
#include "save/HistoryView.h"
#include "startup/GameFolderCheck.h"

#include <QJsonArray>
#include <QTextStream>

namespace zelk::qxm {
namespace {

QJsonArray names(const std::vector<std::string>& list) {
    QJsonArray array;
    for (const std::string& name : list) {
        array.append(bytes(name));
    }
    return array;
}

// "state" and "current" are separate, so a reader can tell which step the folder is at without
// working it out from the order. "text" is the step as one sentence, next to the lists of names.
QJsonObject entryJson(const HistoryEntry& entry) {
    const StepSummary& step = entry.step;
    return {{"state", entry.undone ? "undone" : "done"},
            {"current", entry.current},
            {"when", bytes(step.when)},
            {"command", recordedCommandName(step.command)},
            {"installed", names(step.installed)},
            {"parked", names(step.parked)},
            {"registered", names(step.registered)},
            {"unregistered", names(step.unregistered)},
            {"profiles", names(step.profiles)},
            {"setAside", names(step.setAside)},
            {"text", bytes(stepDoneText(step))}};
}

} // namespace

CommandRun listHistory(const std::string& gameRoot, FileSystem& files) {
    if (!isGameFolder(files, gameRoot)) {
        // A folder that is not a game folder counts as a wrong command: the report stays empty and
        // the reason goes into usageError.
        return {kExitWrongCommand, {}, QString::fromStdString(notAGameFolderText(gameRoot))};
    }
    std::vector<HistoryEntry> entries;
    try {
        entries = historyEntries(files, gameRoot);
    } catch (const IoError& error) {
        // "steps" is kept as an empty list, so a reader of the report finds the key after a
        // failure too.
        return {kExitFailed,
                withRefusal(QJsonObject{{"steps", QJsonArray{}}}, std::string(error.what()) + ".")};
    }
    QJsonArray steps;
    for (const HistoryEntry& entry : entries) {
        steps.append(entryJson(entry));
    }
    // The null has to be written out: formatHistoryReport tests with isNull, and a missing key
    // reads as undefined, which is not null.
    return {kExitCompleted, QJsonObject{{"steps", steps}, {"error", QJsonValue::Null}}};
}

QString formatHistoryReport(const QJsonObject& report) {
    QString out;
    QTextStream stream(&out);
    const QJsonArray steps = report["steps"].toArray();
    if (!report["error"].isNull()) {
        stream << report["error"].toString() << '\n';
    } else if (steps.isEmpty()) {
        stream << "No save to undo or redo yet.\n";
    }
    for (const QJsonValue& step : steps) {
        // The three marks are six characters wide, so the columns after them line up. The current
        // step shows "now" whatever its state.
        const QString mark = step["current"].toBool()               ? "now   "
                             : step["state"].toString() == "undone" ? "undone"
                                                                    : "      ";
        stream << mark << "  " << step["when"].toString() << "  " << step["command"].toString()
               << ": " << step["text"].toString() << '\n';
    }
    return out;
}

} // namespace zelk::qxm
