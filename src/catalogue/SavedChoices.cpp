/*
 * Takes a comparable snapshot of the player's choices, either as they stand now or as a save
 * leaves them on disk.
 */
#include "catalogue/SavedChoices.h"

namespace zelk {

SavedChoices savedChoicesOf(const Catalogue& catalogue) {
    // The three window fields are set to their defaults, so two snapshots compare equal whatever
    // the window did.
    SavedChoices choices{ticksByFolder(catalogue), catalogue.options, {}};
    // Moving or resizing the window is no change to the game.
    choices.options.windowWidth = Options().windowWidth;
    choices.options.windowHeight = Options().windowHeight;
    choices.options.fullScreen = Options().fullScreen;
    for (int p = 1; p <= kPresetCount; ++p) {
        choices.presets.at(static_cast<std::size_t>(p - 1)) = {catalogue.preset(p).caption,
                                                               catalogue.preset(p).members};
    }
    // The prefix keeps a car and a scenery of one folder name apart.
    for (const CarEntry& car : catalogue.cars) {
        if (car.toTrash) {
            choices.setAside.push_back("car " + car.folder);
        }
    }
    for (const SceneryEntry& scenery : catalogue.sceneries) {
        if (scenery.toTrash) {
            choices.setAside.push_back("scenery " + scenery.folderName);
        }
    }
    return choices;
}

SavedChoices savedChoicesAfterSave(const Catalogue& catalogue) {
    SavedChoices choices = savedChoicesOf(catalogue);
    for (const CarEntry& car : catalogue.cars) {
        // A ticked car whose move failed still lies in Parked, so false is recorded here against
        // the true of savedChoicesOf, and the two snapshots differ.
        choices.ticks.cars[car.folder] = car.location == CarPlace::Installed;
    }
    return choices;
}

} // namespace zelk
