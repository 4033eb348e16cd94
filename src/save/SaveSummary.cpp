/*
 * Builds the one-line result of a save by comparing the catalogue before and after it. beforeSave
 * has to run while the catalogue still holds the old car places and registrations, and saveSummary
 * runs once the save has brought the car places up to date. The two are matched by index, so the
 * catalogue's cars and sceneries must keep their order in between. When the plan completes a save
 * cut short, the first attempt's undo record supplies the starting state instead.
 */
#include "save/SaveSummary.h"

#include "text/AsciiCase.h"

#include <algorithm>
#include <unordered_set>

namespace zelk {
namespace {

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

BeforeSave beforeSave(const Catalogue& catalogue, const SavePlan& plan) {
    BeforeSave before;
    std::unordered_set<std::string> installed;
    std::unordered_set<std::string> parked;
    std::unordered_set<std::string> registered;
    if (plan.firstAttempt) {
        // Each pair holds addresses, so the loop fills the three sets declared above rather than
        // copies of them. Names are upper-cased here and again at lookup, which makes the match
        // ignore ASCII letter case.
        for (const auto& [names, upper] :
             {std::pair{&plan.firstAttempt->installedCars, &installed},
              std::pair{&plan.firstAttempt->parkedCars, &parked},
              std::pair{&plan.firstAttempt->registeredSceneries, &registered}}) {
            for (const std::string& name : *names) {
                upper->insert(toAsciiUpper(name));
            }
        }
    }
    for (const CarEntry& car : catalogue.cars) {
        const std::string upper = toAsciiUpper(car.folder);
        // A car that neither set names keeps its current place. That covers a car the first
        // attempt did not record, and also a plan without a first attempt, where both sets are
        // empty.
        before.places.push_back(installed.contains(upper) ? CarPlace::Installed
                                : parked.contains(upper)  ? CarPlace::Parked
                                                          : car.location);
    }
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        // There is no fallback for sceneries as there is for cars: once a first attempt exists, a
        // scenery absent from its list counts as not registered.
        before.registered.push_back(plan.firstAttempt
                                        ? registered.contains(toAsciiUpper(scenery.folderName))
                                        : scenery.registered);
    }
    before.profilesUpToDate = plan.profilesUpToDate;
    return before;
}

std::string saveSummary(const Catalogue& catalogue, const BeforeSave& before, SaveResult result) {
    int installed = 0;
    int parked = 0;
    int failed = 0;
    for (std::size_t i = 0; i < catalogue.cars.size() && i < before.places.size(); ++i) {
        const CarEntry& car = catalogue.cars[i];
        // A parked car that is now installed adds one to installed. A ticked car that was parked
        // and still is adds one to failed.
        if (car.location != before.places[i]) {
            (car.location == CarPlace::Installed ? installed : parked) += 1;
        } else if (car.enabled != (car.location == CarPlace::Installed)) {
            ++failed; // still where the tick says it should not be
        }
    }
    if (result == SaveResult::NothingSaved) {
        return "Nothing was saved.";
    }
    int registered = 0;
    int unregistered = 0;
    for (std::size_t i = 0; i < catalogue.sceneries.size() && i < before.registered.size(); ++i) {
        // The tick stands for the state after the save, which is why these counts are only printed
        // for a completed one.
        if (catalogue.sceneries[i].ticked != before.registered[i]) {
            (catalogue.sceneries[i].ticked ? registered : unregistered) += 1;
        }
    }
    const int upToDate = static_cast<int>(before.profilesUpToDate.size());
    // Profiles the plan left alone are ticked too, so they are taken off: 5 ticked with 2 up to
    // date gives 3 updated.
    const int profiles = static_cast<int>(std::count_if(
                             catalogue.profiles.begin(), catalogue.profiles.end(),
                             [](const ProfileEntry& profile) { return profile.ticked; })) -
                         upToDate;
    std::string text = result == SaveResult::Completed ? "Saved. " : "The save ended early. ";
    text += counted(installed, "car installed", "cars installed") + ", " + std::to_string(parked) +
            " parked";
    // A save that ended early did not try every move: only a completed one counts failures.
    if (result == SaveResult::Completed && failed > 0) {
        text += ", " + counted(failed, "move failed", "moves failed");
    }
    if (result == SaveResult::Completed) {
        text += ", " + counted(registered, "scenery registered", "sceneries registered");
        if (unregistered > 0) {
            text += ", " + std::to_string(unregistered) + " unregistered";
        }
        if (const auto aside =
                std::count_if(catalogue.cars.begin(), catalogue.cars.end(),
                              [](const CarEntry& car) { return car.toTrash; }) +
                std::count_if(catalogue.sceneries.begin(), catalogue.sceneries.end(),
                              [](const SceneryEntry& scenery) { return scenery.toTrash; });
            aside > 0) {
            text += ", " + std::to_string(aside) + " set aside";
        }
        text += ", " + counted(profiles, "profile updated", "profiles updated");
        if (upToDate > 0) {
            text += " (" + std::to_string(upToDate) + " already up to date)";
        }
    }
    return text + ".";
}

} // namespace zelk
