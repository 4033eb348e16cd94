#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zelk::fixtures {

// Points the desktop's trash (XDG_DATA_HOME) at a folder of the test's for its life, so that
// the files a test trashes never reach the trash of whoever runs the tests. Windows keeps its
// Recycle Bin whatever the variable says; under Wine, whose trash is in the home folder,
// scripts/test-windows points HOME into the build for the run.
class TrashHere {
public:
    explicit TrashHere(const std::string& dataHome) {
        if (const char* before = std::getenv(kVariable)) {
            before_ = before;
        }
        set(dataHome);
    }
    ~TrashHere() {
        if (before_) {
            set(*before_);
        } else {
#ifdef _WIN32
            _putenv_s(kVariable, "");
#else
            unsetenv(kVariable);
#endif
        }
    }
    TrashHere(const TrashHere&) = delete;
    TrashHere& operator=(const TrashHere&) = delete;

private:
    static constexpr const char* kVariable = "XDG_DATA_HOME";
    static void set(const std::string& value) {
#ifdef _WIN32
        _putenv_s(kVariable, value.c_str());
#else
        setenv(kVariable, value.c_str(), 1);
#endif
    }
    std::optional<std::string> before_;
};

} // namespace zelk::fixtures
