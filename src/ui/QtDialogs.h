/*
 * Declares the Qt side of the Dialogs interface, through which the rest of the program asks the
 * player without touching Qt widgets. Its methods keep no state between calls and return only once
 * the window is closed, while Qt's event loop goes on running, so timers and queued events may act
 * meanwhile.
 */
#pragma once

#include "platform/Dialogs.h"

class QMessageBox;

namespace zelk::ui {

// Application-modal message boxes without an owner window.
class QtDialogs : public Dialogs {
public:
    void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    bool askRetry(const std::string& text, const std::string& caption) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    UnsavedAnswer askToSave(const std::string& text, const std::string& caption) override;
    CutShortAnswer askToComplete(const std::string& text, const std::string& caption) override;
    bool review(const std::string& text, const std::string& caption,
                const std::string& confirm) override;
    ChangedSinceAnswer askUndoOverChanges(const std::string& text, const std::string& caption,
                                          const std::string& anyway) override;
    std::optional<std::size_t> chooseRow(const RowChoice& choice) override;
    std::optional<std::vector<int>> askCounts(const CountQuestion& question) override;
    std::vector<std::string> chooseFiles(const std::string& caption,
                                         const std::string& filter) override;
    std::optional<std::string> chooseFolder(const std::string& caption) override;

private:
    // The message box methods end here, so modality, mnemonics and stacking above a splash are
    // settled in one place.
    static int show(QMessageBox& box);
};

} // namespace zelk::ui
