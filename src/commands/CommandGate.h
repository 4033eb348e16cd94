#pragma once

#include "commands/CommandRules.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"

#include <optional>
#include <string>

namespace zelk {

// What a front end gives the checks before a command: the player's answers and where messages
// go.
class CommandFrontEnd {
public:
    virtual ~CommandFrontEnd() = default;
    virtual FrontEnd kind() const = 0;
    // Whether the player waits for what holds the folder and tries again; the window asks,
    // showing the reason, qxm never waits.
    virtual bool waitAndRetry(const std::string& reason) = 0;
    // Where the completion of a cut-short command says how it went.
    virtual Dialogs& dialogs() = 0;
};

// How the checks before a command ended.
struct GateOutcome {
    // Held while the command runs; nothing when it may not go on.
    std::optional<FolderLock> lock;
    // What stopped it, and its rule; meaningful only without a lock.
    FolderCheck check = FolderCheck::NotAGameFolder;
    RuleAnswer answer = RuleAnswer::GoOn;
    // Why it stopped, for the player, and whether the player was told already: asked whether
    // to wait, or shown how the completion of a cut-short command went.
    std::string reason;
    MessageIcon icon = MessageIcon::Warning;
    bool told = false;

    bool goesOn() const { return lock.has_value(); }
    bool completedInstead() const { return !lock && answer == RuleAnswer::CompleteFirst; }
};

// Runs the checks before command in their order, each answered as the rule table says, and
// takes the game folder's lock for it.
GateOutcome passGate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
                     const std::string& gameRoot);

} // namespace zelk
