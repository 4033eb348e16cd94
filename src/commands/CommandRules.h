#pragma once

#include <array>
#include <string>

namespace zelk {

// The commands that change a game folder, in either front end.
enum class FolderCommand { Save, CompleteSave, DiscardSave, Undo, RestoreCareer, Install };

// What is looked at before a command changes the folder, in this order.
enum class FolderCheck { NotAGameFolder, GameRunning, FolderHeld, UndoCutShort, SaveCutShort };

inline constexpr std::array kFolderChecks = {FolderCheck::NotAGameFolder, FolderCheck::GameRunning,
                                             FolderCheck::FolderHeld, FolderCheck::UndoCutShort,
                                             FolderCheck::SaveCutShort};

enum class FrontEnd { Window, CommandLine };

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
};

// The one table of what each check answers for each command in each front end.
RuleAnswer ruleFor(FolderCheck check, FolderCommand command, FrontEnd frontEnd);

// How the player's words name what was not done ("saved", "installed", ...).
std::string notDoneWord(FolderCommand command);

} // namespace zelk
