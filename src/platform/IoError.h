#pragma once

#include <stdexcept>
#include <string>

namespace zelk {

// The one failure type of file operations. what() is the platform's description of the
// failure, naming the path concerned; message boxes append a full stop.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static IoError fromErrno(int error, const std::string& path);
    static IoError endOfFile(const std::string& path);
};

} // namespace zelk
