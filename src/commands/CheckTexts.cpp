/*
 * Words the refusals and notices shown when a command on the game folder cannot run. Most of them
 * end by saying that nothing was done, with the command's own verb from notDoneWord. Some texts
 * come in two forms, one for the window and one for the command line.
 */
#include "commands/CheckTexts.h"

#include "catalogue/GameFolders.h"
#include "install/InstallFolders.h"

namespace zelk {

std::string nothingDoneText(FolderCommand command) {
    // A career restore has a sentence of its own instead of the pattern with notDoneWord.
    if (command == FolderCommand::RestoreCareer) {
        return "No career was restored.";
    }
    return "Nothing was " + notDoneWord(command) + ".";
}

std::string gameRunningText(const std::string& program, FolderCommand command) {
    return "A program of the game is running from this game folder: " + program + ". Nothing is " +
           notDoneWord(command) + " while it runs; close it first.";
}

std::string folderHeldText(FileSystem& files, const std::string& gameRoot, FolderCommand command) {
    // The order decides: an install folder is reported even if the undo's marker file is there
    // too. The last text names all three remaining commands, as neither sign tells them apart.
    const std::string holder =
        installFolderIn(files, gameRoot) ? "An install of add-ons into this game folder is running."
        : files.exists(files.lookup(gameRoot, names::kUndoInProgressFile))
            ? "An undo of the last save of this game folder is running."
            : "Another save, undo or career restore of this game folder is running.";
    return holder + " " + nothingDoneText(command);
}

// The caller passes its closing sentence ready made, and it is put last unchanged.
std::string cutShortSaveWaitsText(const std::string& nothingDone) {
    return "The last save of this game folder was cut short and waits to be completed. Complete "
           "it first (in the manager, or with qxm save --complete), or discard it with qxm save "
           "--discard. " +
           nothingDone;
}

std::string cutShortSaveWaitsInWindowText(FolderCommand command) {
    return "The last save of this game folder was cut short and waits to be completed. Save "
           "first, which completes it with the choices shown here, or start the manager again to "
           "complete it with its own choices. " +
           nothingDoneText(command);
}

// The window gets whole sentences; the other form starts in lower case and has no full stop, so it
// is a fragment to be set into a longer line. noSaveCutShortText does the same.
std::string noUndoCutShortText(FrontEnd frontEnd) {
    return frontEnd == FrontEnd::Window
               ? "The undo that was cut short no longer waits: it was completed or discarded since."
               : "there is no unfinished undo to discard";
}

std::string noSaveCutShortText(FolderCommand command, FrontEnd frontEnd) {
    if (frontEnd == FrontEnd::Window) {
        return "The save that was cut short no longer waits: it was completed or discarded since.";
    }
    // Every command other than CompleteSave reads as "discard" here.
    return std::string("there is no unfinished save to ") +
           (command == FolderCommand::CompleteSave ? "complete" : "discard");
}

} // namespace zelk
