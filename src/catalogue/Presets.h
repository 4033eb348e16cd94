#pragma once

#include "catalogue/Catalogue.h"

namespace zelk {

// Ticks exactly the cars named in preset p, folder names compared ignoring the case of a-z;
// members that match no car are passed over.
void applyPreset(Catalogue& catalogue, int p);

// Preset p holds the folders of the enabled cars from now on, in catalogue order.
void storePreset(Catalogue& catalogue, int p);

} // namespace zelk
