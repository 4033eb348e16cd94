#include "platform/StepProgress.h"

namespace zelk {
namespace {

class Unwatched : public StepProgress {
public:
    void step(int /*done*/, int /*total*/, const std::string& /*what*/) override {}
};

} // namespace

StepProgress& unwatchedSteps() {
    static Unwatched unwatched;
    return unwatched;
}

} // namespace zelk
