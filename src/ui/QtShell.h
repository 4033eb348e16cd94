#pragma once

#include "platform/Shell.h"

namespace zelk::ui {

// Documents and addresses go to the desktop's associated program; programs are started
// directly with their arguments kept apart, never through a command interpreter.
class QtShell : public Shell {
public:
    void open(const std::string& document) override;
    void start(const std::string& program, const std::string& workingDirectory) override;
};

} // namespace zelk::ui
