#pragma once

#include <array>
#include <string>

namespace zelk {

// The commands that change a game folder, in either front end.
enum class FolderCommand {
    Save,
    CompleteSave,
    DiscardSave,
    Undo,
    Redo,
    DiscardUndo,
    RestoreCareer,
    Install
};

// What is looked at before a command changes the folder, in this order. NoSaveCutShort: there is
// no save cut short to complete or discard; NoUndoCutShort: no undo cut short to discard.
enum class FolderCheck {
    NotAGameFolder,
    GameRunning,
    FolderHeld,
    UndoCutShort,
    SaveCutShort,
    NoSaveCutShort,
    NoUndoCutShort
};

inline constexpr std::array kFolderChecks = {
    FolderCheck::NotAGameFolder, FolderCheck::GameRunning,  FolderCheck::FolderHeld,
    FolderCheck::UndoCutShort,   FolderCheck::SaveCutShort, FolderCheck::NoSaveCutShort,
    FolderCheck::NoUndoCutShort};

enum class FrontEnd { Window, CommandLine };

// A command run, or only looked at (a dry run: it changes nothing, takes no lock and waits for
// nothing, and says what the run would meet).
enum class GateMode { Run, Look };

// What a command answers when a check finds something.
enum class RuleAnswer {
    // The command itself deals with it: a save in the window takes over a cut-short save's
    // journal with the choices the window shows.
    GoOn,
    // The player may wait and try again (the window asks); else the command is refused.
    WaitOrRefuse,
    // The cut-short command is completed now, and this one does not go on: the folder it would
    // act on is no longer the one the player looked at.
    CompleteFirst,
    // Refused, saying how to go on; nothing changed.
    Refuse,
    // The command does not apply to this folder (no game folder, nothing to complete): refused,
    // and qxm takes it for a wrong command.
    WrongTarget,
    // The command goes on and says what it found, as a warning.
    Warn,
};

// The one table of what each check answers for each command in each front end, run or looked
// at.
RuleAnswer ruleFor(FolderCheck check, FolderCommand command, FrontEnd frontEnd,
                   GateMode mode = GateMode::Run);

// How the player's words name what was not done ("saved", "installed", ...).
std::string notDoneWord(FolderCommand command);
// How the player's words name the command ("save", "undo", ...).
std::string commandNoun(FolderCommand command);

} // namespace zelk
