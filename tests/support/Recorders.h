#pragma once

#include "platform/Platform.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zelk::fixtures {

// What the program showed, in order, across message boxes and the progress window.
struct Journal {
    std::vector<std::string> events;
};

struct ShownBox {
    std::string text;
    std::string caption;
    MessageIcon icon;
    bool operator==(const ShownBox&) const = default;
};

// Readable boxes in failure messages.
inline void PrintTo(const ShownBox& box, std::ostream* os) {
    *os << "[" << box.caption << ", icon " << static_cast<int>(box.icon) << "] " << box.text;
}

class RecordingDialogs : public Dialogs {
public:
    explicit RecordingDialogs(Journal& journal) : journal_(journal) {}
    void messageBox(const std::string& text, const std::string& caption,
                    MessageIcon icon) override {
        boxes.push_back({text, caption, icon});
        journal_.events.push_back("box: " + caption);
    }
    // Questions are recorded as warnings and answered from answers in turn (Cancel or No once
    // they run out), after beforeAnswer has run, as the player would act before answering.
    bool askRetry(const std::string& text, const std::string& caption) override {
        return answer(text, caption);
    }
    bool askYesNo(const std::string& text, const std::string& caption) override {
        return answer(text, caption);
    }
    // Answered from unsavedAnswers in turn, Cancel once they run out.
    UnsavedAnswer askToSave(const std::string& text, const std::string& caption) override {
        messageBox(text, caption, MessageIcon::Warning);
        if (unsavedAnswers.empty()) {
            return UnsavedAnswer::Cancel;
        }
        const UnsavedAnswer given = unsavedAnswers.front();
        unsavedAnswers.erase(unsavedAnswers.begin());
        return given;
    }
    std::vector<UnsavedAnswer> unsavedAnswers;
    // Answered from cutShortAnswers in turn, Later once they run out.
    CutShortAnswer askToComplete(const std::string& text, const std::string& caption) override {
        messageBox(text, caption, MessageIcon::Warning);
        if (cutShortAnswers.empty()) {
            return CutShortAnswer::Later;
        }
        const CutShortAnswer given = cutShortAnswers.front();
        cutShortAnswers.erase(cutShortAnswers.begin());
        return given;
    }
    std::vector<CutShortAnswer> cutShortAnswers;
    // Recorded without an icon and answered from answers, as a question is.
    bool review(const std::string& text, const std::string& caption,
                const std::string& /*confirm*/) override {
        return answer(text, caption, MessageIcon::None);
    }
    // Answered from changedSinceAnswers in turn, Cancel once they run out.
    ChangedSinceAnswer askUndoOverChanges(const std::string& text, const std::string& caption,
                                          const std::string& /*anyway*/) override {
        messageBox(text, caption, MessageIcon::Warning);
        if (changedSinceAnswers.empty()) {
            return ChangedSinceAnswer::Cancel;
        }
        const ChangedSinceAnswer given = changedSinceAnswers.front();
        changedSinceAnswers.erase(changedSinceAnswers.begin());
        return given;
    }
    std::vector<ChangedSinceAnswer> changedSinceAnswers;
    // Recorded as a box without an icon, its heading and a line for each row; answered with
    // chosenRow.
    std::optional<std::size_t> chooseRow(const RowChoice& choice) override {
        std::string text = choice.heading;
        for (const std::vector<std::string>& row : choice.rows) {
            text += "\n";
            for (const std::string& cell : row) {
                text += cell + " | ";
            }
        }
        messageBox(text, choice.caption, MessageIcon::None);
        return chosenRow;
    }
    std::optional<std::size_t> chosenRow;
    // Recorded as a box without an icon, its text; answered with chosenCounts.
    std::optional<std::vector<int>> askCounts(const CountQuestion& question) override {
        messageBox(question.text, question.caption, MessageIcon::None);
        return chosenCounts;
    }
    std::optional<std::vector<int>> chosenCounts;
    // Recorded as a box without an icon whose text is the filter; answered with chosenFiles.
    std::vector<std::string> chooseFiles(const std::string& caption,
                                         const std::string& filter) override {
        messageBox(filter, caption, MessageIcon::None);
        return chosenFiles;
    }
    std::vector<std::string> chosenFiles;
    // Recorded as a box without an icon whose text is the caption; answered with chosenFolder.
    std::optional<std::string> chooseFolder(const std::string& caption) override {
        messageBox(caption, "Choose a folder", MessageIcon::None);
        return chosenFolder;
    }
    std::optional<std::string> chosenFolder;
    std::vector<ShownBox> boxes;
    std::vector<bool> answers;
    std::function<void()> beforeAnswer;

private:
    bool answer(const std::string& text, const std::string& caption,
                MessageIcon icon = MessageIcon::Warning) {
        messageBox(text, caption, icon);
        if (beforeAnswer) {
            beforeAnswer();
        }
        if (answers.empty()) {
            return false;
        }
        const bool given = answers.front();
        answers.erase(answers.begin());
        return given;
    }

    Journal& journal_;
};

class RecordingProgress : public ProgressDisplay {
public:
    explicit RecordingProgress(Journal& journal) : journal_(journal) {}
    void show() override {
        journal_.events.push_back("progress shown");
        if (onShow) {
            onShow();
        }
    }
    void setBarWidth(int pixels) override { barWidths.push_back(pixels); }
    void showName(const std::string& name) override { names.push_back(name); }
    void close() override {
        if (!closed) {
            closed = true;
            journal_.events.push_back("progress closed");
        }
    }
    std::vector<int> barWidths;
    std::vector<std::string> names;
    bool closed = false;
    std::function<void()> onShow; // what the player does as the folder is read

private:
    Journal& journal_;
};

class RecordingShell : public Shell {
public:
    explicit RecordingShell(Journal& journal) : journal_(journal) {}
    bool open(const std::string& document) override {
        opened.push_back(document);
        return opens;
    }
    std::optional<std::string> launchProblem(const std::string&) override { return problem; }
    bool start(const std::string& program, const std::string& workingDirectory) override {
        started.emplace_back(program, workingDirectory);
        journal_.events.push_back("started");
        return startSucceeds;
    }
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> started;
    std::optional<std::string> problem; // what launchProblem says
    bool startSucceeds = true;
    bool opens = true; // what open() says

private:
    Journal& journal_;
};

// A platform whose file system is real and whose windows are recorders.
struct RecordingPlatform {
    FileSystem files;
    Journal journal;
    RecordingDialogs dialogs{journal};
    RecordingProgress progress{journal};
    RecordingShell shell{journal};

    Platform platform() { return {files, dialogs, progress, shell}; }
};

} // namespace zelk::fixtures
