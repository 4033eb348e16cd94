/*
 * Checks a parsed command line against three tables and gives back the text for the first rule it
 * breaks. The checks run from general to particular: the command, its positional arguments,
 * options foreign to the command, pairs of options that exclude each other, and last the options a
 * command needs. A new command or option is mostly a matter of new table rows.
 */
#include "qxm/CommandLineRules.h"

#include <QStringList>
#include <array>

namespace zelk::qxm {
namespace {

// The message for an unknown command spells these names out again, so a change here needs one
// there too.
const QStringList kCommands = {"scan", "save",    "install", "undo",
                               "redo", "history", "careers", "restore-career"};

// The commands each option goes with; --game and --json go with every one.
struct OptionUse {
    // The long name without dashes, as isSet looks it up; it has to match the name declared on the
    // parser.
    const char* option;
    QStringList commands;
};

const std::array<OptionUse, 8>& optionUses() {
    // Built once, at the first call, since a QStringList can't be a compile-time constant like the
    // tables below.
    static const std::array<OptionUse, 8> uses = {{
        {"changes", {"save"}},
        {"dry-run", {"save", "install", "undo", "redo", "restore-career"}},
        {"complete", {"save"}},
        {"discard", {"save", "undo"}},
        {"keep-changed", {"undo", "redo"}},
        {"anyway", {"undo", "redo"}},
        {"profile", {"careers", "restore-career"}},
        {"version", {"restore-career"}},
    }};
    return uses;
}

// Options that do not go together whatever the command.
constexpr std::array<std::array<const char*, 2>, 8> kApart = {{
    {"complete", "discard"},
    {"complete", "changes"},
    {"complete", "dry-run"},
    {"discard", "changes"},
    {"discard", "dry-run"},
    {"keep-changed", "anyway"},
    {"discard", "keep-changed"},
    {"discard", "anyway"},
}};

// Options a command cannot do without, and how the usage line writes them.
constexpr std::array<std::array<const char*, 3>, 3> kNeeded = {{
    {"careers", "profile", "--profile NAME"},
    {"restore-career", "profile", "--profile NAME"},
    {"restore-career", "version", "--version NAME"},
}};

} // namespace

std::optional<QString> commandLineProblem(const QCommandLineParser& parser) {
    const QStringList arguments = parser.positionalArguments();
    // isEmpty must come first, as first() needs a list with at least one element.
    if (arguments.isEmpty() || !kCommands.contains(arguments.first())) {
        return QString("expected the command \"scan\", \"save\", \"install\", \"undo\", "
                       "\"redo\", \"history\", \"careers\" or \"restore-career\"");
    }
    const QString& command = arguments.first();
    // The command itself counts as an argument, so 2 means one archive or folder.
    if (command == "install" && arguments.size() < 2) {
        return QString("install takes one or more archives or folders");
    }
    if (command != "install" && arguments.size() > 1) {
        return QString("%1 takes no archive or folder (%2); install does")
            .arg(command, arguments[1]);
    }
    // Comes before the pairs, so "scan --complete --discard" is told that --complete does not go
    // with scan, not that the two exclude each other.
    for (const OptionUse& use : optionUses()) {
        if (parser.isSet(use.option) && !use.commands.contains(command)) {
            return QString("--%1 does not go with %2: it is for %3")
                .arg(use.option, command, use.commands.join(", "));
        }
    }
    // Each pair is listed once, since the test is the same both ways round. It catches options
    // that each suit the command alone, such as undo with --discard and --keep-changed.
    for (const auto& [one, other] : kApart) {
        if (parser.isSet(one) && parser.isSet(other)) {
            return QString("--%1 and --%2 do not go together").arg(one, other);
        }
    }
    for (const auto& [needing, option, written] : kNeeded) {
        if (command == needing && !parser.isSet(option)) {
            return QString("%1 needs %2").arg(command, written);
        }
    }
    return std::nullopt;
}

} // namespace zelk::qxm
