#pragma once

#include <stdexcept>
#include <string>

namespace zelk {

// The one failure type of file operations. what() is the platform's description of the
// failure, naming the path concerned; message boxes append a full stop.
class IoError : public std::runtime_error {
public:
    // A failure that is not the system's, described whole.
    explicit IoError(const std::string& description);

    static IoError fromErrno(int error, const std::string& path);
    static IoError endOfFile(const std::string& path);
    // A game file that its owner may not write: replacing it anyway would undo the player's
    // protection, and Windows refuses it too.
    static IoError readOnly(const std::string& path);

    // The system's error number, 0 where the failure is not the system's.
    int code() const { return code_; }
    // The description without the path, for messages that name their places themselves.
    const std::string& reason() const { return reason_; }

private:
    IoError(const std::string& reason, const std::string& path, int code);

    std::string reason_;
    int code_ = 0;
};

} // namespace zelk
