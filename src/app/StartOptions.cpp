/*
 * Turns the command line into StartOptions and keeps the folder chosen last in a one-line file.
 * Parsing either fills in a folder or the choose flag, or stops with a status and a message
 * through endingWith; it prints nothing itself. The remembered folder is separate from parsing:
 * chooseGameFolder reads it before its first question and writes it after a valid answer.
 */
#include "app/StartOptions.h"

#include "platform/FileSystem.h"
#include "ui/PathBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zelk::app {
namespace {

constexpr const char* kUsage =
    "Usage: QX_Manager [GAME_DIR]\n"
    "       QX_Manager --choose\n"
    "Manages the add-on cars and sceneries of a ZELK game folder and the player profiles that\n"
    "use them.\n\n"
    "  GAME_DIR       the game folder (default: the working folder)\n"
    "  --choose       ask for the game folder, starting at the one chosen last\n"
    "  -h, --help     show this help\n"
    "  -v, --version  show the version\n";

QString rememberedFolderFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/zelk-manager/game-folder";
}

StartOptions endingWith(int status, std::string message) {
    StartOptions options;
    options.exit = status;
    options.message = std::move(message);
    return options;
}

} // namespace

StartOptions parseStartOptions(const std::vector<std::string>& arguments,
                               const std::string& version) {
    StartOptions options;
    std::vector<std::string> folders;
    // The first argument that settles the matter wins: "--help --bogus" prints the help with
    // status 0, "--bogus --help" ends with status 2.
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            return endingWith(0, kUsage);
        }
        if (argument == "-v" || argument == "--version") {
            return endingWith(0, "QX_Manager " + version + "\n");
        }
        if (argument == "--choose") {
            options.choose = true;
        } else if (argument.starts_with('-')) {
            // A folder whose name starts with a dash lands here too; it has to be given as
            // "./-name".
            return endingWith(2, "QX_Manager: unknown option " + argument + "\n\n" + kUsage);
        } else {
            folders.push_back(argument);
        }
    }
    // Checked after the loop, so "--choose DIR" and "DIR --choose" are refused alike.
    if (folders.size() > 1 || (options.choose && !folders.empty())) {
        return endingWith(2, std::string("QX_Manager: give one game folder, or --choose\n\n") +
                                 kUsage);
    }
    if (!folders.empty()) {
        const FileSystem files;
        if (!files.isDirectory(folders.front())) {
            return endingWith(2, "QX_Manager: the game folder " + folders.front() +
                                     " does not exist or is not a folder\n");
        }
        const std::string& folder = folders.front();
        // A relative argument is resolved against the working folder now, so later code does not
        // depend on it.
        options.gameFolder = QDir::isAbsolutePath(ui::pathText(folder))
                                 ? folder
                                 : FileSystem::join(files.currentDirectory(), folder);
    }
    return options;
}

QString rememberedGameFolder() {
    QFile file(rememberedFolderFile());
    if (!file.open(QIODevice::ReadOnly)) {
        // No file, as before the first --choose, gives an empty text: there is no folder to start
        // at.
        return {};
    }
    return ui::pathText(file.readLine().trimmed().toStdString());
}

void rememberGameFolder(const QString& folder) {
    // QSaveFile creates no folders, so the path must exist first.
    QDir().mkpath(QFileInfo(rememberedFolderFile()).path());
    // The new content replaces the old file only at commit, so a failed write leaves the earlier
    // choice readable.
    QSaveFile file(rememberedFolderFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(ui::pathBytes(folder) + "\n"));
        file.commit(); // a folder not remembered is asked for again next time: nothing to report
    }
}

} // namespace zelk::app
