/*
 * Compares two files from the cheapest test to the dearest: sizes, then identity, then the bytes
 * block by block.
 */
#include "save/SameContent.h"

namespace zelk {

bool sameContent(FileSystem& files, const std::string& left, const std::string& right) {
    const auto leftStamp = files.stampOf(left);
    const auto rightStamp = files.stampOf(right);
    if (!leftStamp || !rightStamp || leftStamp->size != rightStamp->size) {
        return false;
    }
    const auto leftIdentity = native::identityOf(left);
    // Without an identity for the left file, the bytes decide.
    if (leftIdentity && leftIdentity == native::identityOf(right)) {
        return true;
    }
    InputFile leftInput = files.openRead(left);
    InputFile rightInput = files.openRead(right);
    for (std::string block = leftInput.readSome(kFileBlockSize); !block.empty();
         block = leftInput.readSome(kFileBlockSize)) {
        if (rightInput.readSome(block.size()) != block) {
            return false;
        }
    }
    // The right file may have grown since its size was taken, so it must end here too.
    return rightInput.readSome(1).empty();
}

} // namespace zelk
