/*
 * Takes one step through a game folder's save history, or discards an undo that was cut short, and
 * describes the outcome as a JSON object that formatUndoReport can turn into text. runUndo passes
 * the gate, plans the step, reports the plan and, unless it is a dry run or changed files stop it,
 * takes the step. The keys "undoes" or "redoes" and "undone" or "redone" carry the direction to
 * the formatter, which tests their presence as well as their values, so writers and formatter have
 * to change together.
 */
#include "qxm/UndoRun.h"

#include "commands/CheckTexts.h"
#include "platform/IoError.h"
#include "qxm/Headless.h"
#include "qxm/SaveRun.h"
#include "save/BackupClock.h"
#include "save/SaveCommand.h"
#include "save/UndoCommand.h"
#include "startup/GameFolderCheck.h"

#include <QJsonArray>
#include <QTextStream>

namespace zelk::qxm {
namespace {

// The lines, but those in left: a file kept as it is is neither put back nor removed.
QJsonArray texts(const std::vector<std::string>& lines, const std::set<std::string>& left = {}) {
    QJsonArray array;
    for (const std::string& line : lines) {
        if (!left.contains(line)) {
            array.append(bytes(line));
        }
    }
    return array;
}

// The report's words for the step: what it takes back ("undoes", "redoes") and whether it was
// taken ("undone", "redone").
const char* takesKey(Direction direction) {
    return direction == Direction::Undo ? "undoes" : "redoes";
}
const char* takenKey(Direction direction) {
    return direction == Direction::Undo ? "undone" : "redone";
}

// Files in keep drop out of "restore" and "remove" but stay in "changedSince", where
// changedSinceText is told whether each is kept. If the plan restores a and b and keep holds a,
// "restore" lists just b. No "undone" or "redone" key is set here, because the step has not been
// tried yet.
QJsonObject planReport(const UndoPlan& plan, bool dryRun, const std::set<std::string>& keep) {
    QJsonArray moves;
    for (const UndoMove& move : plan.moves) {
        moves.append(QJsonObject{{"folder", bytes(move.folder)}, {"install", !move.toParked}});
    }
    QJsonArray changed;
    for (const std::string& path : plan.changedSince) {
        changed.append(
            QJsonObject{{"path", bytes(path)},
                        {"text", bytes(changedSinceText(plan, path, keep.contains(path)))}});
    }
    std::vector<std::string> fromTrash;
    for (const FromTrash& back : plan.fromTrash) {
        fromTrash.push_back(back.path);
    }
    std::vector<std::string> notes = plan.carNotes;
    notes.insert(notes.end(), plan.trashNotes.begin(), plan.trashNotes.end());
    const StepSummary step = plan.record.summary();
    return {{"dryRun", dryRun},
            {"savedAt", bytes(step.when)},
            {takesKey(plan.direction), recordedCommandName(step.command)},
            {"moves", moves},
            {"fromTrash", texts(fromTrash)},
            {"toTrash", texts(plan.toTrash)},
            {"register", texts(plan.registering)},
            {"unregister", texts(plan.unregistering)},
            {"restore", texts(plan.restores, keep)},
            {"remove", texts(plan.removals, keep)},
            {"changedSince", changed},
            {"notes", texts(notes)}};
}

// With the default empty report there is no "savedAt", so the text form is "Not undone." or "Not
// redone." and the messages. Given a plan's report, the text form lists the plan as well.
CommandRun refused(int status, const std::string& reason, QJsonObject report = {},
                   Direction direction = Direction::Undo) {
    report[takenKey(direction)] = false;
    return {status, withRefusal(report, reason)};
}

} // namespace

// A wrong target or an empty history gives kExitWrongCommand with an empty report and a usage
// text. A refusal or a failed step gives kExitFailed with a report that has the taken key set to
// false.
CommandRun runUndo(const std::string& gameRoot, bool dryRun, ChangedSince changed,
                   FileSystem& files, Direction direction) {
    const bool undo = direction == Direction::Undo;
    CommandLine frontEnd;
    GateOutcome gate = passGate(undo ? FolderCommand::Undo : FolderCommand::Redo, frontEnd, files,
                                gameRoot, dryRun ? GateMode::Look : GateMode::Run);
    // This call ends with the step that was cut short: the one asked for is neither planned nor
    // taken, so the report has no "savedAt". An empty lastError is what counts as success.
    if (gate.completedInstead()) {
        const bool done = frontEnd.messages.lastError.isEmpty();
        return {done ? kExitCompleted : kExitFailed,
                QJsonObject{{"completedCutShort", true},
                            {takenKey(direction), done},
                            {"messages", frontEnd.messages.messages},
                            {"error", done ? QJsonValue(QJsonValue::Null)
                                           : QJsonValue(frontEnd.messages.lastError)}}};
    }
    if (gate.wrongTarget()) {
        return {kExitWrongCommand, {}, QString::fromStdString(gate.reason)};
    }
    if (!gate.goesOn()) {
        return refused(kExitFailed, gate.reason, {}, direction);
    }
    std::optional<UndoPlan> plan;
    try {
        plan = planUndo(files, gameRoot, direction);
    } catch (const IoError& error) {
        return refused(kExitFailed, std::string(error.what()) + ".", {}, direction);
    }
    if (!plan) {
        return {kExitWrongCommand,
                {},
                undo ? "there is no save to undo" : "there is no undone save to redo"};
    }
    // Filled for Keep alone. Under Overwrite it stays empty, so changed files remain in "restore"
    // and "remove" and the step goes over them.
    const std::set<std::string> keep =
        changed == ChangedSince::Keep
            ? std::set<std::string>(plan->changedSince.begin(), plan->changedSince.end())
            : std::set<std::string>();
    QJsonObject report = planReport(*plan, dryRun, keep);
    // Comes before the check for changed files, so a dry run with ChangedSince::Refuse still
    // completes and lists those files instead of being refused.
    if (dryRun) {
        return {kExitCompleted, report};
    }
    if (!plan->changedSince.empty() && changed == ChangedSince::Refuse) {
        return refused(kExitFailed,
                       undo ? "The game folder changed after the save. Undo with --keep-changed "
                              "to keep what changed, or with --anyway to put back the versions "
                              "before the save over it."
                            : "The game folder changed after the undo. Redo with --keep-changed "
                              "to keep what changed, or with --anyway to put back the save's "
                              "versions over it.",
                       report, direction);
    }
    CollectedMessages dialogs;
    LocalClock clock;
    // The same keep set that shaped the report goes to the step, so what is announced and what is
    // done rest on one choice.
    const UndoResult result = takeHistoryStep(files, dialogs, gameRoot, *plan, keep, clock);
    QJsonArray kept;
    for (const std::string& path : keep) {
        kept.append(bytes(path));
    }
    report["kept"] = kept;
    report[takenKey(direction)] = result == UndoResult::Completed;
    report["messages"] = dialogs.messages;
    report["error"] = result == UndoResult::Completed ? QJsonValue(QJsonValue::Null)
                                                      : QJsonValue(dialogs.lastError);
    return {result == UndoResult::Completed ? kExitCompleted : kExitFailed, report};
}

CommandRun discardUndo(const std::string& gameRoot, FileSystem& files) {
    CommandLine frontEnd;
    GateOutcome gate = passGate(FolderCommand::DiscardUndo, frontEnd, files, gameRoot);
    if (gate.wrongTarget()) {
        return {kExitWrongCommand, {}, QString::fromStdString(gate.reason)};
    }
    if (!gate.goesOn()) {
        return refused(kExitFailed, gate.reason);
    }
    try {
        discardInterruptedUndo(files, gameRoot);
    } catch (const IoError& error) {
        return refused(kExitFailed, std::string(error.what()) + ".");
    }
    // "undone" is false because nothing was put back, yet this is a success; the formatter looks
    // at "discarded" first for that reason.
    return {kExitCompleted, QJsonObject{{"discarded", true},
                                        {"undone", false},
                                        {"messages", QJsonArray{}},
                                        {"error", QJsonValue(QJsonValue::Null)}}};
}

QString formatUndoReport(const QJsonObject& report) {
    QString out;
    QTextStream stream(&out);
    // Labels are padded to 11 characters, one more than "from trash" and "unregister", so the
    // values line up with the "install" and "park" rows below. A missing key reads as an empty
    // array and prints nothing, as "kept" does in a dry run.
    const auto list = [&](const char* label, const QJsonValue& values) {
        for (const QJsonValue& value : values.toArray()) {
            stream << "  " << QString(label).leftJustified(11) << value.toString() << '\n';
        }
    };
    if (report["discarded"].toBool()) {
        stream << "The undo that was cut short is discarded: the game folder stays as it is.\n";
    } else if (report["completedCutShort"].toBool()) {
        // One of the two keys is present, depending on the direction asked for; the missing one
        // reads as false.
        stream << (report["undone"].toBool() || report["redone"].toBool()
                       ? "The undo that was cut short is now complete.\n"
                       : "The undo that was cut short is not complete.\n");
    } else if (!report.contains("savedAt")) {
        // Refused before any record was read: the message says why.
        stream << (report.contains("redone") ? "Not redone.\n" : "Not undone.\n");
    } else {
        const bool undo = report.contains("undoes");
        const QString taken = undo ? "Undone" : "Redone";
        const QString what = "the " + report[undo ? "undoes" : "redoes"].toString() + " of ";
        // "dryRun" is tested first because a dry run has no taken key and would otherwise print as
        // not done. With "undoes" as "save" and "savedAt" as T, the line is "An undo of the save
        // of T would:", "Undone: the save of T" or "Not undone: the save of T".
        stream << (report["dryRun"].toBool()          ? (undo ? "An undo of " : "A redo of ") + what
                   : report[taken.toLower()].toBool() ? taken + ": " + what
                                                      : "Not " + taken.toLower() + ": " + what)
               << report["savedAt"].toString() << (report["dryRun"].toBool() ? " would:\n" : "\n");
        for (const QJsonValue& move : report["moves"].toArray()) {
            stream << "  " << (move["install"].toBool() ? "install    " : "park       ")
                   << move["folder"].toString() << '\n';
        }
        list("from trash", report["fromTrash"]);
        list("to trash", report["toTrash"]);
        list("register", report["register"]);
        list("unregister", report["unregister"]);
        list("restore", report["restore"]);
        list("remove", report["remove"]);
        list("keep", report["kept"]);
        for (const QJsonValue& change : report["changedSince"].toArray()) {
            stream << "  " << change["text"].toString() << '\n';
        }
        for (const QJsonValue& note : report["notes"].toArray()) {
            stream << "  " << note.toString() << '\n';
        }
    }
    for (const QJsonValue& box : report["messages"].toArray()) {
        QString message = box["text"].toString();
        // The pair goes first so that it becomes one space: "a\r\nb" gives "a b", while replacing
        // '\n' first would leave the '\r' behind.
        message.replace("\r\n", " ").replace('\n', ' ');
        stream << "  [" << box["caption"].toString() << "] " << message << '\n';
    }
    return out;
}

} // namespace zelk::qxm
