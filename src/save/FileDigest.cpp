/*
 * Sums up a file as its byte count and an FNV-1a hash, block by block, so the whole content is
 * never held at once.
 */
#include "save/FileDigest.h"

namespace zelk {

std::optional<FileDigest> digestOf(FileSystem& files, const std::string& path) {
    if (!files.isFile(path)) {
        return std::nullopt;
    }
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    FileDigest digest{0, kOffsetBasis};
    InputFile input = files.openRead(path);
    for (std::string block = input.readSome(kFileBlockSize); !block.empty();
         block = input.readSome(kFileBlockSize)) {
        digest.size += block.size();
        for (const char c : block) {
            // Without the cast a byte above 127 could be sign-extended and flip the hash's upper
            // bits.
            digest.hash = (digest.hash ^ static_cast<unsigned char>(c)) * kPrime;
        }
    }
    return digest;
}

} // namespace zelk
