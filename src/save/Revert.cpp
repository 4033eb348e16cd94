/*
 * Resets the car ticks in memory from where each car lies, touching no file.
 */
#include "save/Revert.h"

namespace zelk {

void revertCarTicks(Catalogue& catalogue) {
    for (CarEntry& car : catalogue.cars) {
        car.enabled = car.location == CarPlace::Installed;
    }
}

} // namespace zelk
