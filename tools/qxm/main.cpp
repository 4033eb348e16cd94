// qxm: the manager's start-up scan, save and install from the command line.
//   qxm scan [--game DIR] [--json]
//   qxm save [--game DIR] [--changes FILE] [--json] [--dry-run]
//   qxm save [--game DIR] [--json] --complete | --discard
//   qxm install [--game DIR] [--dry-run] [--json] ARCHIVE|FOLDER...
//   qxm undo [--game DIR] [--dry-run] [--json] [--keep-changed | --anyway]
//   qxm undo [--game DIR] [--json] --discard
//   qxm redo [--game DIR] [--dry-run] [--json] [--keep-changed | --anyway]
//   qxm history [--game DIR] [--json]
//   qxm careers [--game DIR] --profile NAME [--json]
//   qxm restore-career [--game DIR] --profile NAME --version NAME [--dry-run] [--json]
#include "platform/RegionalTime.h"
#include "platform/StandardStreams.h"
#include "qxm/CareerRun.h"
#include "qxm/CommandLineRules.h"
#include "qxm/HistoryRun.h"
#include "qxm/InstallRun.h"
#include "qxm/SaveRun.h"
#include "qxm/ScanReport.h"
#include "qxm/UndoRun.h"
#include "startup/GameFolderCheck.h"
#include "ui/PathBytes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// A command that cannot run: why on the error stream and, with --json, as the one JSON object a
// script reads, so that the output is JSON whatever the exit status.
int wrongCommand(const QString& problem, bool json, const QString& usage = {}) {
    // The usage is set off by a blank line: problem P with usage U prints "qxm: P", an empty line,
    // then U. Without usage the extra newline is left out too. The JSON object goes to standard
    // output, apart from the plain text on the error stream.
    std::fprintf(stderr, "qxm: %s\n%s%s", qPrintable(problem), usage.isEmpty() ? "" : "\n",
                 qPrintable(usage));
    if (json) {
        const QByteArray output =
            QJsonDocument(QJsonObject{{"error", problem}}).toJson(QJsonDocument::Indented);
        std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
    }
    return zelk::qxm::kExitWrongCommand;
}

// For mistakes in how the command line is written, where the help text is of use. Problems with
// the folder or the changes file call wrongCommand directly and leave it out.
int usageError(const QString& problem, const QCommandLineParser& parser, bool json) {
    return wrongCommand(problem, json, parser.helpText());
}

// Prints a command's report, as JSON or as text, and gives its exit status; a usage error
// goes to the error stream instead.
int finish(int exitStatus, const QJsonObject& report, const QString& usageProblem, bool json,
           QString (*format)(const QJsonObject&), const char* nothingDone) {
    // The report is not printed in this case, since such runs explain themselves in usageProblem.
    // An undo without a save to take back reads "qxm: there is no save to undo; nothing was
    // undone".
    if (exitStatus == zelk::qxm::kExitWrongCommand) {
        return wrongCommand(usageProblem + "; " + nothingDone, json);
    }
    const QByteArray output = json ? QJsonDocument(report).toJson(QJsonDocument::Indented)
                                   : zelk::qxm::terminalText(format(report));
    std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
    return exitStatus;
}

} // namespace

// Checks run from cheap to costly: the syntax, then --help, then the rules between options, then
// whether the folder exists. After that each command has its own block that returns, and save is
// what is left at the end. Apart from scan, which prints for itself, the commands hand their
// result to finish, which picks the stream and the exit status.
int main(int argc, char* argv[]) {
    zelk::keepTimeZoneLoaded();
    // The usage line names the program as the user calls it, not the folder it was built in.
    char programName[] = "qxm";
    // argv[0] is a null pointer when argc is 0, hence the test. The name is a local array declared
    // before the application because QCoreApplication goes on using argv for as long as it lives.
    if (argc > 0) {
        argv[0] = programName;
    }
    zelk::writeStandardStreamsAsBytes();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("qxm");

    QCommandLineParser parser;
    parser.setApplicationDescription("Checks a ZELK game folder as the manager sees it.");
    parser.addHelpOption();
    parser.addPositionalArgument("command",
                                 "scan: run the start-up scan and print the result.\n"
                                 "save: apply the changes as in the window, then save.\n"
                                 "install: install the add-ons of archives or unpacked folders.\n"
                                 "undo: put the game folder back as it was before the last save.\n"
                                 "redo: save again what the last undo took back.\n"
                                 "history: list the saves that can be undone and redone.\n"
                                 "careers: list the kept versions of a profile's career.\n"
                                 "restore-career: put a kept version back as the career.");
    parser.addPositionalArgument(
        "archives", "install: the archives (zip, 7z, rar, tar), or folders unpacked from them.",
        "[ARCHIVE|FOLDER...]");
    // The default value means parser.value(game) names a folder even when the option is not given.
    const QCommandLineOption game({"g", "game"}, "The game folder (default: this folder).", "DIR",
                                  QDir::currentPath());
    const QCommandLineOption json("json", "Print one JSON object instead of a table.");
    const QCommandLineOption changes(
        "changes", "save: the changes, one JSON object (- for standard input).", "FILE");
    const QCommandLineOption dryRun(
        "dry-run",
        "save, install, undo, redo, restore-career: tell what the command would do; change "
        "nothing.");
    const QCommandLineOption complete(
        "complete", "save: complete the save that was cut short, with its own choices.");
    const QCommandLineOption discard(
        "discard", "save, undo: forget the save or undo that was cut short; change nothing "
                   "else.");
    const QCommandLineOption keepChanged(
        "keep-changed", "undo, redo: leave the files that changed since as they are.");
    const QCommandLineOption anyway(
        "anyway", "undo, redo: put back the step's versions over files changed since.");
    const QCommandLineOption profile(
        "profile", "careers, restore-career: the profile (its folder in QX-SavesSinglePM).",
        "NAME");
    const QCommandLineOption version(
        "version", "restore-career: the kept version, as qxm careers names it.", "NAME");
    parser.addOptions(
        {game, json, changes, dryRun, complete, discard, keepChanged, anyway, profile, version});
    // Every usage error exits with the same status, which parser.process() would not give.
    if (!parser.parse(QCoreApplication::arguments())) {
        // --json is looked for among the raw arguments, so that a command line that did not parse
        // can still be answered in JSON.
        return usageError(parser.errorText(), parser,
                          QCoreApplication::arguments().contains("--json"));
    }
    // parse() does not act on --help by itself, as process() would. This comes before
    // commandLineProblem, so asking for help succeeds whatever that check would say about the rest
    // of the line.
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return zelk::qxm::kExitCompleted;
    }

    const bool printJson = parser.isSet(json);
    if (const std::optional<QString> problem = zelk::qxm::commandLineProblem(parser)) {
        return usageError(*problem, parser, printJson);
    }
    const QStringList arguments = parser.positionalArguments();
    // first() needs a list that is not empty, so commandLineProblem has to turn away a line
    // without a command. The reference stays valid because arguments lives until main returns.
    const QString& command = arguments.first();
    const bool save = command == "save";
    const bool install = command == "install";
    const bool undo = command == "undo";
    const bool redo = command == "redo";
    const bool careers = command == "careers";
    const bool restoreCareer = command == "restore-career";
    if (!QFileInfo(parser.value(game)).isDir()) {
        return wrongCommand("the game folder " + parser.value(game) +
                                " does not exist or is not a folder",
                            printJson);
    }
    // Made absolute here, so a relative --game is resolved once against the current folder and the
    // commands get a full path.
    const std::string root = zelk::ui::pathBytes(QDir(parser.value(game)).absolutePath());
    zelk::FileSystem files;
    if (install) {
        std::vector<std::string> archives;
        // mid(1) skips the command itself: "install a.zip pack" passes on a.zip and pack, as typed
        // and not made absolute.
        for (const QString& archive : arguments.mid(1)) {
            archives.push_back(zelk::ui::pathBytes(archive));
        }
        const zelk::qxm::CommandRun run =
            zelk::qxm::runInstall(root, archives, parser.isSet(dryRun), files);
        return finish(run.exitStatus, run.report, run.usageError, printJson,
                      zelk::qxm::formatInstallReport, "nothing was installed");
    }
    if (undo || redo) {
        // Without --keep-changed or --anyway the choice is Refuse, so a file changed since stops
        // the step before it starts. With --discard neither that choice nor --dry-run is looked
        // at.
        const zelk::qxm::CommandRun run =
            parser.isSet(discard)
                ? zelk::qxm::discardUndo(root, files)
                : zelk::qxm::runUndo(root, parser.isSet(dryRun),
                                     parser.isSet(keepChanged) ? zelk::qxm::ChangedSince::Keep
                                     : parser.isSet(anyway)    ? zelk::qxm::ChangedSince::Overwrite
                                                               : zelk::qxm::ChangedSince::Refuse,
                                     files, undo ? zelk::Direction::Undo : zelk::Direction::Redo);
        return finish(run.exitStatus, run.report, run.usageError, printJson,
                      zelk::qxm::formatUndoReport,
                      undo ? "nothing was undone" : "nothing was redone");
    }
    if (command == "history") {
        const zelk::qxm::CommandRun run = zelk::qxm::listHistory(root, files);
        return finish(run.exitStatus, run.report, run.usageError, printJson,
                      zelk::qxm::formatHistoryReport, "nothing was listed");
    }
    if (careers || restoreCareer) {
        const std::string name = zelk::ui::pathBytes(parser.value(profile));
        const zelk::qxm::CommandRun run =
            careers ? zelk::qxm::listCareers(root, name, files)
                    : zelk::qxm::runRestoreCareer(root, name,
                                                  zelk::ui::pathBytes(parser.value(version)),
                                                  parser.isSet(dryRun), files);
        // The formatter has to fit the report of the run chosen above, so both choices test
        // careers.
        return finish(run.exitStatus, run.report, run.usageError, printJson,
                      careers ? zelk::qxm::formatCareersReport
                              : zelk::qxm::formatRestoreCareerReport,
                      careers ? "nothing was listed" : "no career was restored");
    }
    // The blocks above have returned for the other commands, so this is scan, as long as
    // commandLineProblem lets no unknown name through.
    if (!save) {
        if (!zelk::isGameFolder(files, root)) {
            return wrongCommand(QString::fromStdString(zelk::notAGameFolderText(root)), printJson);
        }
        const zelk::qxm::HeadlessStart start(root, files);
        // Writes by length, since a string_view need not end in a zero byte. As the sink of the
        // JSON report it sends each piece out as it comes, without gathering the whole text first.
        const auto print = [](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
        };
        if (printJson) {
            zelk::qxm::writeScanReportJson(start, print);
        } else {
            // The temporary string lives until the end of this statement, so the view that print
            // receives stays valid while it is written.
            print(zelk::qxm::terminalText(zelk::qxm::formatReport(start)).toStdString());
        }
        return zelk::qxm::kExitCompleted;
    }
    // Without --changes, runSave still gets a valid JSON object, one that holds no changes.
    QByteArray changeText = "{}";
    if (parser.isSet(changes)) {
        QFile file(parser.value(changes));
        // "-" opens standard input, whatever files exist; a file of that name can still be given
        // as "./-". On failure errorString() below supplies the reason.
        const bool opened = parser.value(changes) == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                                         : file.open(QIODevice::ReadOnly);
        if (!opened) {
            return wrongCommand("cannot read the changes " + parser.value(changes) + ": " +
                                    file.errorString(),
                                printJson);
        }
        changeText = file.readAll();
    }
    // changeText matters to runSave alone; --complete and --discard leave it unused, though a
    // --changes file that cannot be read has already ended the command by then.
    const zelk::qxm::SaveRun run =
        parser.isSet(complete)  ? zelk::qxm::completeSave(root, files)
        : parser.isSet(discard) ? zelk::qxm::discardSave(root, files)
                                : zelk::qxm::runSave(root, changeText, parser.isSet(dryRun), files);
    return finish(run.exitStatus, run.report, run.changesError, printJson,
                  zelk::qxm::formatSaveReport, "nothing was saved");
}
