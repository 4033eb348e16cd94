/*
 * Words an install plan for the player, before and after it is carried out. installQuestion() goes
 * by the refusals in the plan, while installSummary() goes by each add-on's installed flag and so
 * belongs after the install. Neither changes the plan.
 */
#include "install/InstallSummary.h"

#include "text/Quoted.h"

#include <cstdio>

namespace zelk {
namespace {

constexpr std::size_t kListedAtMost = 20;

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string installQuestion(const InstallPlan& plan) {
    std::string listed;
    std::size_t count = 0;
    for (const PlannedArchive& archive : plan.archives) {
        for (const PlannedAddon& addon : archive.addons) {
            // A refusal of the archive rules out all its add-ons, whether or not they carry one of
            // their own.
            if (!archive.refusal.empty() || !addon.refusal.empty()) {
                continue;
            }
            // The count goes on past the limit while the list stops: 23 add-ons give 20 lines and
            // "and 3 more".
            if (++count <= kListedAtMost) {
                listed += std::string(kindName(addon.found.kind)) + " " +
                          quoted(addon.found.folder) + " (" + sizeText(addon.found.size) +
                          "), from " + quoted(archive.shownName) + "\n";
            }
        }
    }
    // Returns before warnings and refusals are gathered, so a plan with nothing to install gives
    // no question even if it has messages.
    if (count == 0) {
        return {};
    }
    if (count > kListedAtMost) {
        listed += "and " + std::to_string(count - kListedAtMost) + " more\n";
    }
    std::string question = "Install " + std::string(count == 1 ? "this add-on" : "these add-ons") +
                           " into the game folder?\n\n" + listed;
    if (const std::vector<std::string> unreadable = installWarnings(plan); !unreadable.empty()) {
        question += "\nTo look at:\n";
        for (const std::string& warning : unreadable) {
            question += warning + "\n";
        }
    }
    const std::vector<std::string> refused = installMessages(plan);
    if (!refused.empty()) {
        question += "\nNot installed:\n";
        for (const std::string& message : refused) {
            question += message + "\n";
        }
    }
    question += "\nInstalled cars are ticked; installed sceneries are registered once you tick "
                "them and save.";
    return question;
}

std::string installSummary(const InstallPlan& plan) {
    std::size_t installed = 0;
    std::size_t refused = 0;
    for (const PlannedArchive& archive : plan.archives) {
        for (const PlannedAddon& addon : archive.addons) {
            (addon.installed ? installed : refused) += 1;
        }
        // An archive refused before any add-on was listed counts as one; with add-ons listed, they
        // were counted above and the archive is not added again. Two installed add-ons and one
        // such empty archive give "Installed 2 add-ons; 1 not installed."
        refused += archive.addons.empty() && !archive.refusal.empty() ? 1 : 0;
    }
    std::string summary = "Installed " + counted(installed, "add-on", "add-ons");
    if (refused > 0) {
        summary += "; " + std::to_string(refused) + " not installed";
    }
    return summary + ".";
}

} // namespace zelk
