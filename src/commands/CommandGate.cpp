/*
 * Decides whether a command may change the game folder by walking kFolderChecks in order and
 * asking ruleFor() how each check is answered. A finding ends the walk, becomes a warning or, if
 * the player waits, is looked at again. The steps share one GateOutcome that is moved out at the
 * end, so a Gate serves a single pass. In a run the lock is taken before the cut-short checks,
 * which therefore look at a folder this process already holds.
 */
#include "commands/CommandGate.h"

#include "commands/CheckTexts.h"
#include "platform/IoError.h"
#include "platform/RunningPrograms.h"
#include "save/SaveCommand.h"
#include "save/UndoCommand.h"
#include "startup/GameFolderCheck.h"

namespace zelk {
namespace {

// What a check found, on its way to the outcome. Unless run() or stop() sets told, the caller
// still has to show the reason.
struct Finding {
    std::string reason;
    MessageIcon icon = MessageIcon::Warning;
    bool told = false;
};

class Gate {
public:
    Gate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
         const std::string& gameRoot, GateMode mode)
        : command_(command), frontEnd_(frontEnd), files_(files), gameRoot_(gameRoot), mode_(mode) {}

    GateOutcome pass() {
        for (const FolderCheck check : kFolderChecks) {
            if (std::optional<GateOutcome> stop = run(check)) {
                return std::move(*stop);
            }
        }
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
            // Finding nothing here means that the lock is now held in outcome_.
            return takeLock();
        case FolderCheck::UndoCutShort:
            if (undoWasInterrupted(files_, gameRoot_)) {
                return Finding{kCutShortUndoWaits};
            }
            return std::nullopt;
        case FolderCheck::SaveCutShort:
            if (saveWasInterrupted(files_, gameRoot_)) {
                // The window has its own text in either mode. For a dry run of Save the middle
                // text ends in "A save refuses until then.", since a look has left nothing undone.
                return Finding{
                    frontEnd_.kind() == FrontEnd::Window ? cutShortSaveWaitsInWindowText(command_)
                    : mode_ == GateMode::Look ? cutShortSaveWaitsText("A " + commandNoun(command_) +
                                                                      " refuses until then.")
                                              : cutShortSaveWaitsText(nothingDoneText(command_))};
            }
            return std::nullopt;
        // This check and the next turn the two above round: the absence of a cut-short command is
        // the finding. The table answers GoOn for commands that neither complete nor discard one.
        case FolderCheck::NoSaveCutShort:
            if (!saveWasInterrupted(files_, gameRoot_)) {
                return Finding{noSaveCutShortText(command_, frontEnd_.kind())};
            }
            return std::nullopt;
        case FolderCheck::NoUndoCutShort:
            if (!undoWasInterrupted(files_, gameRoot_)) {
                return Finding{noUndoCutShortText(frontEnd_.kind())};
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Keeps two failures apart: an empty result means that somebody holds the folder, which can be
    // waited for, while an IoError ends the command with an error icon.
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
        const RuleAnswer answer = ruleFor(check, command_, frontEnd_.kind(), mode_);
        if (answer == RuleAnswer::GoOn) {
            return std::nullopt; // not even looked at: a look takes no lock
        }
        // A retry repeats this check alone and words its reason afresh; the checks before it are
        // not run again.
        for (;;) {
            std::optional<Finding> found = look(check);
            if (!found) {
                return std::nullopt;
            }
            if (answer == RuleAnswer::Warn) {
                outcome_.warnings.push_back(std::move(found->reason));
                return std::nullopt;
            }
            // After a failed lock the question is skipped, so told stays false and the window
            // still has to show the error.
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
        // Released only after the completion above, which needs it. A stopped outcome thus never
        // carries a lock.
        outcome_.lock.reset();
        outcome_.stopped = true;
        outcome_.check = check;
        // The table's answer is kept as it is: a player who declines to wait leaves WaitOrRefuse
        // here, not Refuse.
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
    GateMode mode_;
    GateOutcome outcome_;
    bool failedToLock_ = false;
};

} // namespace

GateOutcome passGate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
                     const std::string& gameRoot, GateMode mode) {
    return Gate(command, frontEnd, files, gameRoot, mode).pass();
}

} // namespace zelk
