// Program entry: QX_Manager [GAME_DIR] | --choose | --help | --version. Without an argument the
// game folder is the working directory the program is started in.
#include "app/ChooseGameFolder.h"
#include "app/StartOptions.h"
#include "platform/FileSystem.h"
#include "platform/ProgramArguments.h"
#include "platform/RegionalTime.h"
#include "platform/StandardStreams.h"
#include "scan/ScanMessages.h"
#include "ui/Artwork.h"
#include "ui/FormFont.h"
#include "ui/QtDialogs.h"
#include "ui/QtShell.h"
#include "ui/TAboutForm.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm4.h"

#include <QApplication>
#include <QFileDialog>
#include <cstdio>

// Turns the arguments into either a message with an exit code or a game folder, then builds the
// main window on that folder and hands control to Qt's event loop. The file access, dialogs,
// progress form and shell are locals grouped into one Platform, so they exist before the main
// window and outlive it. The scan runs to its return before the secondary forms are attached and
// before the event loop starts.
int main(int argc, char* argv[]) {
    zelk::keepTimeZoneLoaded();
    // Before the application: help and version need no display.
    const zelk::app::StartOptions options =
        zelk::app::parseStartOptions(zelk::programArguments(argc, argv), ZELK_VERSION);
    // Tests that a code is present, not its value: 0 also ends the program here, with its message
    // on stdout instead of stderr.
    if (options.exit) {
        zelk::writeToTheStartingConsole();
        std::fputs(options.message.c_str(), *options.exit == 0 ? stdout : stderr);
        return *options.exit;
    }

    // Qt needs this object before any widget; declared ahead of the forms, it is also destroyed
    // after them.
    QApplication application(argc, argv);
    QApplication::setApplicationName(zelk::kApplicationTitle);
    QApplication::setWindowIcon(zelk::ui::applicationIcon());
    zelk::ui::useFormFont();

    zelk::FileSystem files;
    zelk::ui::QtDialogs dialogs;
    std::string gameRoot =
        options.gameFolder.empty() ? files.currentDirectory() : options.gameFolder;
    if (options.choose) {
        const std::optional<std::string> chosen = zelk::app::chooseGameFolder(
            [](const QString& startAt) {
                // Qt returns an empty string on cancel, which is the answer the chooser takes as
                // giving up.
                return QFileDialog::getExistingDirectory(nullptr, "Choose the ZELK game folder",
                                                         startAt);
            },
            dialogs, files);
        // Cancelling counts as a normal end, before any form is built.
        if (!chosen) {
            return 0;
        }
        gameRoot = *chosen;
    }

    zelk::ui::QtShell shell;
    zelk::ui::TForm3 progress;
    zelk::ui::TForm1 mainWindow(zelk::Platform{files, dialogs, progress, shell}, gameRoot);
    mainWindow.FormCreateAction_Scan();
    zelk::ui::TAboutForm about(shell);
    zelk::ui::TForm2 setName;
    zelk::ui::TForm4 releaseNotes;
    mainWindow.attachReleaseNotes(&releaseNotes);
    mainWindow.attachSetName(&setName);
    mainWindow.attachAbout(&about);

    // Closing the main window ends the program, whatever else is open.
    for (QWidget* secondary :
         std::initializer_list<QWidget*>{&progress, &about, &setName, &releaseNotes}) {
        // Qt quits once the last visible window with this attribute closes, so a secondary form
        // left open would otherwise keep the event loop running.
        secondary->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return QApplication::exec();
}
