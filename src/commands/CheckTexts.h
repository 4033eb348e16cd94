#pragma once

#include "commands/CommandRules.h"
#include "platform/FileSystem.h"

#include <string>

namespace zelk {

// What the player reads when a check stops a command, said the same way by the window and qxm.

// "Nothing was saved.", ...: what the command did not do.
std::string nothingDoneText(FolderCommand command);

// A program of the game runs from the folder and holds its files.
std::string gameRunningText(const std::string& program, FolderCommand command);

// Another process holds the folder's lock, named by what it is doing when that shows: an
// install's folder is there while it runs, an undo's journal while it runs.
std::string folderHeldText(FileSystem& files, const std::string& gameRoot, FolderCommand command);

// While a save cut short waits to be completed, nothing else changes the game folder: its
// completion must find the folder as the journal left it.
std::string cutShortSaveWaitsText(const std::string& nothingDone);
// The same in the window, whose save completes it with the choices the window shows.
std::string cutShortSaveWaitsInWindowText(FolderCommand command);

// There is no save cut short to complete or discard (any more).
std::string noSaveCutShortText(FolderCommand command, FrontEnd frontEnd);
// There is no undo cut short to discard (any more).
std::string noUndoCutShortText(FrontEnd frontEnd);

} // namespace zelk
