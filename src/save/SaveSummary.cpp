#include "save/SaveSummary.h"

#include <algorithm>

namespace zelk {
namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string saveSummary(const Catalogue& catalogue, const SavePlan& plan, SaveResult result) {
    int installed = 0;
    int parked = 0;
    int failed = 0;
    for (const CarMove& move : plan.moves) {
        if (catalogue.car(move.car).location != move.destination) {
            ++failed;
        } else {
            (move.destination == CarPlace::Installed ? installed : parked) += 1;
        }
    }
    const int profiles =
        static_cast<int>(std::count_if(catalogue.profiles.begin(), catalogue.profiles.end(),
                                       [](const ProfileEntry& profile) { return profile.ticked; }));
    std::string text = result == SaveResult::Completed ? "Saved. " : "The save ended early. ";
    text += counted(installed, "car installed", "cars installed") + ", " + std::to_string(parked) +
            " parked";
    // A save that ended early did not try every move: only a completed one counts failures.
    if (result == SaveResult::Completed && failed > 0) {
        text += ", " + counted(failed, "move failed", "moves failed");
    }
    if (result == SaveResult::Completed) {
        text +=
            ", " +
            counted(catalogue.tickedSceneryCount(), "scenery registered", "sceneries registered") +
            ", " + counted(profiles, "profile updated", "profiles updated");
    }
    return text + ".";
}

} // namespace zelk
