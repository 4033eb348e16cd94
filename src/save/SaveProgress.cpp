#include "save/SaveProgress.h"

namespace zelk {
namespace {

class Unwatched : public SaveProgress {
public:
    void step(int /*done*/, int /*total*/, const std::string& /*what*/) override {}
};

} // namespace

SaveProgress& unwatchedSave() {
    static Unwatched unwatched;
    return unwatched;
}

} // namespace zelk
