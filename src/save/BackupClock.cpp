/*
 * The stamp is the local time at the moment of each call.
 */
#include "save/BackupClock.h"

#include "platform/RegionalTime.h"

namespace zelk {

std::string LocalClock::stampText() {
    return regionalDateAndTime();
}

} // namespace zelk
