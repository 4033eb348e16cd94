#pragma once

#include <stdexcept>
#include <string>

namespace zelk {

// The one failure type of file operations. what() is the platform's description of the
// failure, naming the path concerned; message boxes append a full stop.
class IoError : public std::runtime_error {
public:
    static IoError fromErrno(int error, const std::string& path);
    // A failure the system described itself; code is the nearest POSIX error number.
    static IoError fromSystem(int code, const std::string& reason, const std::string& path);
    static IoError endOfFile(const std::string& path);
    // A name that the disk's system cannot hold (bytes that are no UTF-8, on Windows).
    static IoError unrepresentableName(const std::string& path);
    // A game file that its owner may not write: replacing it anyway would undo the player's
    // protection, and Windows refuses it too.
    static IoError readOnly(const std::string& path);

    // The system's error number, 0 where the failure is not the system's.
    int code() const { return code_; }
    // The description without the path, for messages that name their places themselves.
    const std::string& reason() const { return reason_; }

protected:
    // A failure that is not the system's, described whole.
    explicit IoError(const std::string& description);

private:
    IoError(const std::string& reason, const std::string& path, int code);

    std::string reason_;
    int code_ = 0;
};

// A file or a selection that a save will not write for what it holds, not for a failure of the
// disk: a game file without the layout it needs, a name the game's files cannot carry. It ends
// a save step as a failure does and is reported in the same place, so it is one.
class Refusal : public IoError {
public:
    explicit Refusal(const std::string& description) : IoError(description) {}
};

} // namespace zelk
