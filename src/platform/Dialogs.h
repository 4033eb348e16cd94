#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

inline constexpr const char* kApplicationTitle = "ZELK Manager";

enum class MessageIcon { None, Warning, Error };

enum class UnsavedAnswer { Save, Discard, Cancel };

// The answers to a save that was cut short: complete it now, leave it for later, or forget it.
enum class CutShortAnswer { Complete, Later, Discard };

// The answers to an undo over files changed since the save: leave those as they are, put back
// the versions before the save over them, or do nothing.
enum class ChangedSinceAnswer { Keep, UndoAnyway, Cancel };

// A table to choose one row from: a heading above it, a button that does what it tells with the
// row chosen (confirm: "Restore") and Close.
struct RowChoice {
    std::string caption;
    std::string heading;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::string confirm;
};

// Whole numbers to choose, each with its label, under a text; zero shows as zeroText ("all").
struct CountField {
    std::string label;
    int value = 0;
    int lowest = 0;
    int highest = 0;
    std::string zeroText{};
};
struct CountQuestion {
    std::string caption;
    std::string text;
    std::vector<CountField> fields;
};

// Modal message boxes with an OK button, or Retry and Cancel, or Yes and No. Texts are the game's
// bytes (Windows-1252).
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void messageBox(const std::string& text, const std::string& caption,
                            MessageIcon icon) = 0;
    // A warning with Retry and Cancel; true for Retry. Where nobody can answer, it is shown as
    // a warning and taken as Cancel.
    virtual bool askRetry(const std::string& text, const std::string& caption);
    // A question with Yes and No; true for Yes. Where nobody can answer, it is shown as a
    // warning and taken as No.
    virtual bool askYesNo(const std::string& text, const std::string& caption);
    // A question about unsaved changes with Save, Discard and Cancel. Where nobody can answer,
    // it is shown as a warning and taken as Cancel.
    virtual UnsavedAnswer askToSave(const std::string& text, const std::string& caption);
    // A question about a save cut short with Yes (complete it), No (later) and Discard. Where
    // nobody can answer, it is shown as a warning and taken as No.
    virtual CutShortAnswer askToComplete(const std::string& text, const std::string& caption);
    // A long text to read, with a button that does what it tells (confirm: "Save", "Undo") and
    // Back; true for the first. Where nobody can answer, it is shown as a message and taken as
    // Back.
    virtual bool review(const std::string& text, const std::string& caption,
                        const std::string& confirm);
    // A question about files changed since the step an undo or a redo puts back, with Keep,
    // anyway ("Undo anyway") and Cancel. Where nobody can answer, it is shown as a warning and
    // taken as Cancel.
    virtual ChangedSinceAnswer askUndoOverChanges(const std::string& text,
                                                  const std::string& caption,
                                                  const std::string& anyway);
    // The row the player chose, first row selected; nothing for Close. Where nobody can answer,
    // the heading is shown as a message and taken as Close.
    virtual std::optional<std::size_t> chooseRow(const RowChoice& choice);
    // The numbers chosen, one for each field, within its range; nothing for Cancel. Where nobody
    // can answer, the text is shown as a message and taken as Cancel.
    virtual std::optional<std::vector<int>> askCounts(const CountQuestion& question);
    // Files the player chooses to open, of the kinds filter names ("Archives (*.zip *.7z)");
    // none where nobody can choose.
    virtual std::vector<std::string> chooseFiles(const std::string& caption,
                                                 const std::string& filter);
    // A folder the player chooses; nothing for Cancel or where nobody can choose.
    virtual std::optional<std::string> chooseFolder(const std::string& caption);
};

// The box every input/output failure gets: the platform's description and a full stop.
void showIoError(Dialogs& dialogs, const std::string& description);

} // namespace zelk
