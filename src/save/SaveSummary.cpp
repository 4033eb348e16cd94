#include "save/SaveSummary.h"

#include <algorithm>

namespace zelk {
namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string saveSummary(const Catalogue& catalogue, const std::vector<CarPlace>& placesBefore,
                        SaveResult result) {
    int installed = 0;
    int parked = 0;
    int failed = 0;
    for (std::size_t i = 0; i < catalogue.cars.size() && i < placesBefore.size(); ++i) {
        const CarEntry& car = catalogue.cars[i];
        if (car.location != placesBefore[i]) {
            (car.location == CarPlace::Installed ? installed : parked) += 1;
        } else if (car.enabled != (car.location == CarPlace::Installed)) {
            ++failed; // still where the tick says it should not be
        }
    }
    if (result == SaveResult::NothingSaved) {
        return "Nothing was saved.";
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
