// The buttons that start the game's programs from the game folder, and the About box.
#include "catalogue/GameFolders.h"
#include "ui/TAboutForm.h"
#include "ui/TForm1.h"

namespace zelk::ui {
namespace {

constexpr const char* kSinglePlayer = "QX_Starter.exe";
constexpr const char* kMultiPlayer = "QX_Multiplayer_Lounge.exe";
constexpr const char* kGameSettings = "QX_Setup.exe";

} // namespace

void TForm1::SB_ZELKClick() {
    launch(kSinglePlayer, true);
}

void TForm1::SB_ZELKMPClick() {
    launch(kMultiPlayer, true);
}

void TForm1::Button1Click() {
    launch(kGameSettings, false);
}

void TForm1::BAboutClick() {
    if (about_ != nullptr) {
        about_->showAbout();
    }
}

// A program that cannot start is found out before anything is saved or closed, so the player
// is never left with neither the game nor the manager.
void TForm1::launch(const char* programName, bool saveAndClose) {
    // A launch that saves first is held by the save's own check.
    if (!saveAndClose && !gameClosed()) {
        return;
    }
    const std::string program = platform_.files.lookup(catalogue_.gameRoot, programName);
    const auto refuse = [&](const std::string& reason) {
        platform_.dialogs.messageBox("The program " + program + " cannot be started: " + reason +
                                         ".",
                                     kApplicationTitle, MessageIcon::Error);
    };
    if (!platform_.files.isFile(program)) {
        refuse("the file does not exist");
        return;
    }
    if (const std::optional<std::string> problem = platform_.shell.launchProblem(program)) {
        refuse(*problem);
        return;
    }
    if (saveAndClose && !SBSaveClick()) {
        return;
    }
    if (!platform_.shell.start(program, catalogue_.gameRoot)) {
        refuse("the system did not start it");
        return;
    }
    if (saveAndClose) {
        close();
    }
}

} // namespace zelk::ui
