#pragma once

#include "catalogue/Catalogue.h"

namespace zelk {

// Revert: every car ticked where it lies now, installed ticked, parked not, and none set aside;
// the sceneries, profiles and options stay as chosen.
void revertCarTicks(Catalogue& catalogue);

} // namespace zelk
