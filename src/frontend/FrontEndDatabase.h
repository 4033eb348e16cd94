#pragma once

#include "catalogue/Catalogue.h"
#include "gametable/GameTableReader.h"
#include "platform/ByteFiles.h"

namespace zelk {

// Copies the backup of the front-end database to output, keeping the game's own rows of
// SceneryDB and TracksDB and appending one row per ticked scenery and per track of it, and
// tells in Texte row 1008 how many add-on sceneries were found. Every other piece is copied
// byte for byte. A backup whose two tables lack the layout those rows need is refused with an
// IoError naming the table; so is one without them.
void rebuildFrontEndDatabase(GameTableReader& backup, OutputFile& output,
                             const Catalogue& catalogue);

} // namespace zelk
