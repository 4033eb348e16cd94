#pragma once

#include "catalogue/Catalogue.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace zelk::qxm {

// What is wrong with a changes file: nothing was saved.
class WrongChanges : public std::runtime_error {
public:
    explicit WrongChanges(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Applies the changes (one JSON object) to a catalogue fresh from the start-up, as a user would
// tick, type and choose in the window. Throws WrongChanges, having changed nothing that is
// saved, when a key, a value or a name is wrong.
void applyChanges(const QByteArray& changes, Catalogue& catalogue);

} // namespace zelk::qxm
