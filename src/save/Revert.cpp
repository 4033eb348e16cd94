#include "save/Revert.h"

namespace zelk {

void revertCarTicks(Catalogue& catalogue) {
    // A car set aside is kept again: nothing of the page differs from the folder.
    for (CarEntry& car : catalogue.cars) {
        car.enabled = car.location == CarPlace::Installed;
        car.toTrash = false;
    }
}

} // namespace zelk
