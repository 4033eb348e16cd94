#pragma once

#include "save/UndoPlan.h"

#include <string>

namespace zelk {

// The undo's plan in plain words, as the save's review tells the save: the cars it moves back,
// the sceneries whose registration returns to what it was, the files it puts back or removes,
// and what changed after the save.
std::string undoReviewText(const UndoPlan& plan);

// Asks what to do with the files changed after the save: each named with what undoing it costs.
std::string changedSinceQuestion(const UndoPlan& plan);

} // namespace zelk
