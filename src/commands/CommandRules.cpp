#include "commands/CommandRules.h"

namespace zelk {

namespace {

// A dry run of qxm: what it would meet, without waiting for or completing anything. Its answers
// are those qxm always gave: the save's plan warns of a save cut short, the undo's refuses.
RuleAnswer lookedAt(FolderCheck check, FolderCommand command) {
    switch (check) {
    case FolderCheck::NotAGameFolder:
        return RuleAnswer::WrongTarget;
    case FolderCheck::SaveCutShort:
        return command == FolderCommand::Save ? RuleAnswer::Warn
               : command == FolderCommand::Undo || command == FolderCommand::Redo
                   ? RuleAnswer::Refuse
                   : RuleAnswer::GoOn;
    case FolderCheck::GameRunning:
    case FolderCheck::FolderHeld:
    case FolderCheck::UndoCutShort:
    case FolderCheck::NoSaveCutShort:
    case FolderCheck::NoUndoCutShort:
        break;
    }
    return RuleAnswer::GoOn;
}

} // namespace

RuleAnswer ruleFor(FolderCheck check, FolderCommand command, FrontEnd frontEnd, GateMode mode) {
    if (mode == GateMode::Look) {
        return lookedAt(check, command);
    }
    switch (check) {
    case FolderCheck::NotAGameFolder:
        return RuleAnswer::WrongTarget;
    case FolderCheck::GameRunning:
    case FolderCheck::FolderHeld:
        return RuleAnswer::WaitOrRefuse;
    case FolderCheck::UndoCutShort:
        // Whatever else would run, it would run on a folder half put back, and a save would take
        // the save's own front end for the game's first-run copies. The undo itself completes
        // it; the window completes it for any command, qxm says how. Discarding it is what the
        // player asked for when it cannot be completed.
        if (command == FolderCommand::DiscardUndo) {
            return RuleAnswer::GoOn;
        }
        if (command == FolderCommand::Undo || command == FolderCommand::Redo ||
            frontEnd == FrontEnd::Window) {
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
        case FolderCommand::DiscardUndo:
            return RuleAnswer::GoOn;
        case FolderCommand::Undo:
        case FolderCommand::Redo:
        case FolderCommand::RestoreCareer:
        case FolderCommand::Install:
            return RuleAnswer::Refuse;
        }
        break;
    case FolderCheck::NoSaveCutShort:
        return command == FolderCommand::CompleteSave || command == FolderCommand::DiscardSave
                   ? RuleAnswer::WrongTarget
                   : RuleAnswer::GoOn;
    case FolderCheck::NoUndoCutShort:
        return command == FolderCommand::DiscardUndo ? RuleAnswer::WrongTarget : RuleAnswer::GoOn;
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
    case FolderCommand::DiscardUndo:
        return "undone";
    case FolderCommand::Redo:
        return "redone";
    case FolderCommand::RestoreCareer:
        return "restored";
    case FolderCommand::Install:
        return "installed";
    }
    return "saved";
}

std::string commandNoun(FolderCommand command) {
    switch (command) {
    case FolderCommand::Save:
    case FolderCommand::CompleteSave:
    case FolderCommand::DiscardSave:
        return "save";
    case FolderCommand::Undo:
    case FolderCommand::DiscardUndo:
        return "undo";
    case FolderCommand::Redo:
        return "redo";
    case FolderCommand::RestoreCareer:
        return "career restore";
    case FolderCommand::Install:
        return "install";
    }
    return "save";
}

} // namespace zelk
