/*
 * Builds file failures: the factories all go through the three-argument constructor, which joins
 * reason and path for what() and keeps the bare reason and the number apart.
 */
#include "platform/IoError.h"

#include <cerrno>
#include <cstring>

namespace zelk {

// With no path to add, what() and reason() are the same text and code_ stays 0.
IoError::IoError(const std::string& description)
    : std::runtime_error(description), reason_(description) {}

IoError::IoError(const std::string& reason, const std::string& path, int code)
    : std::runtime_error(reason + " (" + path + ")"), reason_(reason), code_(code) {}

// Keeps the number beside its text, because callers such as createFresh() branch on code().
IoError IoError::fromErrno(int error, const std::string& path) {
    return {std::strerror(error), path, error};
}

IoError IoError::fromSystem(int code, const std::string& reason, const std::string& path) {
    return {reason, path, code};
}

IoError IoError::unrepresentableName(const std::string& path) {
    return {"The name is not UTF-8, so Windows cannot hold it", path, EILSEQ};
}

IoError IoError::endOfFile(const std::string& path) {
    return {"Read beyond end of file", path, 0};
}

IoError IoError::readOnly(const std::string& path) {
    return {"The file is read-only; make it writable and save again", path, EACCES};
}

} // namespace zelk
