#pragma once

#include "catalogue/Catalogue.h"
#include "commands/CommandGate.h"
#include "platform/Platform.h"
#include "scan/SceneryScan.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string>

namespace zelk::qxm {

// Texts are bytes: each byte becomes the code point of the same number.
QString bytes(const std::string& text);
// What a player reads in a terminal, from text made with bytes(): a line whose bytes are valid
// UTF-8 (names from the disk mostly are) as UTF-8, any other line as Windows-1252, as the
// window shows them.
QByteArray terminalText(const QString& text);

// Message boxes recorded as {"caption", "text"} in the order shown.
class CollectedMessages : public Dialogs {
public:
    void messageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    QJsonArray messages;
    QJsonObject lastError; // the last box with the error icon; empty when none
};

// The report of a command that may not go on: its reason as the one message box, and as the
// error.
QJsonObject withRefusal(QJsonObject report, const std::string& reason);

// qxm as a front end of the checks before a command: it never waits, and collects what the
// completion of a cut-short command says.
class CommandLine : public CommandFrontEnd {
public:
    FrontEnd kind() const override { return FrontEnd::CommandLine; }
    bool waitAndRetry(const std::string& /*reason*/) override { return false; }
    Dialogs& dialogs() override { return messages; }

    CollectedMessages messages;
};

class NoProgress : public ProgressDisplay {
public:
    void show() override {}
    void setBarWidth(int) override {}
    void showName(const std::string&) override {}
    void close() override {}
};

class NoShell : public Shell {
public:
    bool open(const std::string&) override { return false; }
    std::optional<std::string> launchProblem(const std::string&) override {
        return "qxm starts no programs";
    }
    bool start(const std::string&, const std::string&) override { return false; }
};

// The window program's start-up sequence on a game folder, without any window.
struct HeadlessStart {
    // A start that changes nothing (for a dry run) leaves a missing bak folder unmade.
    HeadlessStart(const std::string& gameRoot, FileSystem& files, bool changesNothing = false);

    FileSystem& files;
    CollectedMessages dialogs;
    NoProgress progress;
    NoShell shell;
    Platform platform{files, dialogs, progress, shell};
    Catalogue catalogue;
    SceneryScanOutcome sceneries = SceneryScanOutcome::NoTracksFolder;
};

} // namespace zelk::qxm
