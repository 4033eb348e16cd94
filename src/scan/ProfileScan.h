#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Platform.h"

namespace zelk {

// Lists the folders of QX-SavesSinglePM that hold a career file, ticking those the settings
// file names (ignoring a-z case). Returns false when the folder is missing (reported).
bool Scan4Prof(Catalogue& catalogue, Platform& platform);

} // namespace zelk
