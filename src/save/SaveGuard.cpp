/*
 * Puts together the messages that tell the player why a save or an install does not start.
 */
#include "save/SaveGuard.h"

namespace zelk {

std::string gameRunningText(const std::string& program) {
    return "A program of the game is running from this game folder: " + program +
           ". Nothing is saved while it runs; close it first.";
}

std::string gameRunningInstallText(const std::string& program) {
    return "A program of the game is running from this game folder: " + program +
           ". Nothing is installed while it runs; close it first.";
}

// nothingDone must not be null, and follows the fixed text as a sentence of its own.
std::string cutShortSaveWaitsText(const char* nothingDone) {
    return std::string(kCutShortSaveWaits) + " " + nothingDone;
}

} // namespace zelk
