#pragma once

#include <string>

namespace zelk {

enum class EndsAt { File, Folder };

// Whether relative (names joined by '/'), walked from root one name at a time, passes only
// through folders that are no links and ends at what end says, itself no link, or at nothing:
// a path that can be written, replaced or removed without reaching out of root, whatever root
// holds. root itself may be a link: it is the folder as the player named it.
bool staysInside(const std::string& root, const std::string& relative, EndsAt end = EndsAt::File);

// Whether path names a regular file itself: not a link, a folder, a device or a pipe.
bool isPlainFile(const std::string& path);

} // namespace zelk
