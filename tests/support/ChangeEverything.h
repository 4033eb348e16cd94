#pragma once

#include "catalogue/Catalogue.h"

namespace zelk::fixtures {

// A save that touches every kind of game file: every third car and every other scenery the
// other way, every profile ticked.
inline void changeEverything(Catalogue& catalogue) {
    for (int i = 1; i <= catalogue.carCount(); i += 3) {
        catalogue.car(i).enabled = !catalogue.car(i).enabled;
    }
    for (std::size_t i = 0; i < catalogue.sceneries.size(); i += 2) {
        catalogue.sceneries[i].ticked = !catalogue.sceneries[i].ticked;
    }
    for (ProfileEntry& profile : catalogue.profiles) {
        profile.ticked = true;
    }
}

} // namespace zelk::fixtures
