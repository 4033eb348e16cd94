#include "commands/CommandGate.h"

#include "commands/CheckTexts.h"
#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/SaveCommand.h"
#include "save/UndoCommand.h"
#include "startup/GameFolderCheck.h"

namespace zelk {
namespace {

struct Finding {
    std::string reason;
    MessageIcon icon = MessageIcon::Warning;
    bool told = false;
};

class Gate {
public:
    Gate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
         const std::string& gameRoot)
        : command_(command), frontEnd_(frontEnd), files_(files), gameRoot_(gameRoot) {}

    GateOutcome pass() {
        for (const FolderCheck check : kFolderChecks) {
            if (std::optional<GateOutcome> stop = run(check)) {
                return std::move(*stop);
            }
        }
        outcome_.answer = RuleAnswer::GoOn;
        return std::move(outcome_);
    }

private:
    // What the check finds now; nothing when it finds nothing.
    std::optional<Finding> look(FolderCheck check) {
        switch (check) {
        case FolderCheck::NotAGameFolder:
            if (!isGameFolder(files_, gameRoot_)) {
                return Finding{notAGameFolderText(gameRoot_)};
            }
            return std::nullopt;
        case FolderCheck::GameRunning:
            if (const std::optional<std::string> program = runningProgramIn(gameRoot_)) {
                return Finding{gameRunningText(*program, command_)};
            }
            return std::nullopt;
        case FolderCheck::FolderHeld:
            return takeLock();
        case FolderCheck::UndoCutShort:
            if (undoWasInterrupted(files_, gameRoot_)) {
                return Finding{kCutShortUndoWaits};
            }
            return std::nullopt;
        case FolderCheck::SaveCutShort:
            if (saveWasInterrupted(files_, gameRoot_)) {
                return Finding{frontEnd_.kind() == FrontEnd::Window
                                   ? cutShortSaveWaitsInWindowText(command_)
                                   : cutShortSaveWaitsText(nothingDoneText(command_))};
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<Finding> takeLock() {
        try {
            outcome_.lock = FolderLock::tryTake(gameRoot_);
        } catch (const IoError& error) {
            // A folder that cannot be locked is not one to wait for.
            failedToLock_ = true;
            return Finding{std::string(error.what()) + ".", MessageIcon::Error};
        }
        if (!outcome_.lock) {
            return Finding{folderHeldText(files_, gameRoot_, command_)};
        }
        return std::nullopt;
    }

    std::optional<GateOutcome> run(FolderCheck check) {
        const RuleAnswer answer = ruleFor(check, command_, frontEnd_.kind());
        for (;;) {
            std::optional<Finding> found = look(check);
            if (!found || answer == RuleAnswer::GoOn) {
                return std::nullopt;
            }
            if (answer == RuleAnswer::WaitOrRefuse && !failedToLock_) {
                if (frontEnd_.waitAndRetry(found->reason)) {
                    continue;
                }
                // The window asked, showing the reason; qxm has yet to say it.
                found->told = frontEnd_.kind() == FrontEnd::Window;
            }
            return stop(check, answer, std::move(*found));
        }
    }

    GateOutcome stop(FolderCheck check, RuleAnswer answer, Finding found) {
        if (answer == RuleAnswer::CompleteFirst) {
            // Under the lock just taken: nobody else completes it at the same time.
            completeInterruptedUndo(files_, frontEnd_.dialogs(), gameRoot_);
            found.told = true;
        }
        outcome_.lock.reset();
        outcome_.check = check;
        outcome_.answer = answer;
        outcome_.reason = std::move(found.reason);
        outcome_.icon = found.icon;
        outcome_.told = found.told;
        return std::move(outcome_);
    }

    FolderCommand command_;
    CommandFrontEnd& frontEnd_;
    FileSystem& files_;
    const std::string& gameRoot_;
    GateOutcome outcome_;
    bool failedToLock_ = false;
};

} // namespace

GateOutcome passGate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
                     const std::string& gameRoot) {
    return Gate(command, frontEnd, files, gameRoot).pass();
}

} // namespace zelk
