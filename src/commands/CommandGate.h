#pragma once

#include "commands/CommandRules.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"

#include <optional>
#include <string>
#include <vector>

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
    // Held while the command runs; nothing when it may not go on or was only looked at.
    std::optional<FolderLock> lock;
    bool stopped = false;
    // What the command goes on with, to be said as warnings.
    std::vector<std::string> warnings;
    // What stopped it, and its rule; meaningful only when stopped.
    FolderCheck check = FolderCheck::NotAGameFolder;
    RuleAnswer answer = RuleAnswer::GoOn;
    // Why it stopped, for the player, and whether the player was told already: asked whether
    // to wait, or shown how the completion of a cut-short command went.
    std::string reason;
    MessageIcon icon = MessageIcon::Warning;
    bool told = false;

    bool goesOn() const { return !stopped; }
    bool completedInstead() const { return stopped && answer == RuleAnswer::CompleteFirst; }
    bool wrongTarget() const { return stopped && answer == RuleAnswer::WrongTarget; }
};

// Runs the checks before command in their order, each answered as the rule table says, and
// takes the game folder's lock for a run (a look takes none).
GateOutcome passGate(FolderCommand command, CommandFrontEnd& frontEnd, FileSystem& files,
                     const std::string& gameRoot, GateMode mode = GateMode::Run);

} // namespace zelk
