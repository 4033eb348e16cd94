#include "platform/IoError.h"

#include <cstring>

namespace zelk {

IoError IoError::fromErrno(int error, const std::string& path) {
    return IoError(std::string(std::strerror(error)) + " (" + path + ")");
}

IoError IoError::endOfFile(const std::string& path) {
    return IoError("Read beyond end of file (" + path + ")");
}

} // namespace zelk
