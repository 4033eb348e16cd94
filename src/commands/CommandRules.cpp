#include "commands/CommandRules.h"

namespace zelk {

RuleAnswer ruleFor(FolderCheck check, FolderCommand command, FrontEnd frontEnd) {
    switch (check) {
    case FolderCheck::NotAGameFolder:
        return RuleAnswer::Refuse;
    case FolderCheck::GameRunning:
    case FolderCheck::FolderHeld:
        return RuleAnswer::WaitOrRefuse;
    case FolderCheck::UndoCutShort:
        // Whatever else would run, it would run on a folder half put back, and a save would take
        // the save's own front end for the game's first-run copies. The undo itself completes
        // it; the window completes it for any command, qxm says how.
        if (command == FolderCommand::Undo || frontEnd == FrontEnd::Window) {
            return RuleAnswer::CompleteFirst;
        }
        return RuleAnswer::Refuse;
    case FolderCheck::SaveCutShort:
        switch (command) {
        case FolderCommand::Save:
            // The window's save completes it with the choices the window shows; qxm's changes
            // file was written against a folder that is not there yet.
            return frontEnd == FrontEnd::Window ? RuleAnswer::GoOn : RuleAnswer::Refuse;
        case FolderCommand::CompleteSave:
        case FolderCommand::DiscardSave:
            return RuleAnswer::GoOn;
        case FolderCommand::Undo:
        case FolderCommand::RestoreCareer:
        case FolderCommand::Install:
            return RuleAnswer::Refuse;
        }
        break;
    }
    return RuleAnswer::Refuse;
}

std::string notDoneWord(FolderCommand command) {
    switch (command) {
    case FolderCommand::Save:
    case FolderCommand::CompleteSave:
    case FolderCommand::DiscardSave:
        return "saved";
    case FolderCommand::Undo:
        return "undone";
    case FolderCommand::RestoreCareer:
        return "restored";
    case FolderCommand::Install:
        return "installed";
    }
    return "saved";
}

} // namespace zelk
