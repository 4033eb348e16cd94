#include "gametable/JalvoUtils.h"

#include <cmath>
#include <stdexcept>

namespace zelk {
namespace {

constexpr double kMantissaScale = 8388608.0; // 2^23

std::uint8_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

std::string fromBits(std::uint32_t bits) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    }
    return out;
}

} // namespace

double DecodeSingle(std::string_view bytes) {
    if (bytes.size() != 4) {
        throw std::invalid_argument("DecodeSingle needs 4 bytes");
    }
    const std::uint8_t b0 = byteAt(bytes, 0), b1 = byteAt(bytes, 1), b2 = byteAt(bytes, 2),
                       b3 = byteAt(bytes, 3);
    const double sign = (b3 & 0x80u) != 0 ? -1.0 : 1.0;
    const int exponentField = (b3 & 0x7F) * 2 + (b2 >> 7);
    if (exponentField == 0) {
        return 0.0;
    }
    const double mantissa = (b2 & 0x7F) * 65536.0 + b1 * 256.0 + b0;
    return sign * std::ldexp(1.0 + mantissa / kMantissaScale, exponentField - 127);
}

std::string EncodeSingle(double x) {
    if (x == 0.0) {
        return std::string(4, '\0');
    }
    const std::uint32_t signBit = x < 0 ? 0x80000000u : 0u;
    if (std::isnan(x)) {
        return fromBits(0x7FC00000u);
    }
    if (std::isinf(x)) {
        return fromBits(signBit | 0x7F800000u);
    }
    int n = 0;
    const double a = std::frexp(std::fabs(x), &n) * 2.0; // a in [1, 2)
    n -= 1;
    auto m = static_cast<std::uint32_t>(std::nearbyint((a - 1.0) * kMantissaScale));
    if (m == 0x800000u) { // rounding carried into the exponent
        m = 0;
        ++n;
    }
    const auto exponentField = static_cast<std::uint32_t>(n + 127) & 0xFFu;
    return fromBits(signBit | (exponentField << 23) | m);
}

std::uint16_t DecodeWord(std::string_view bytes) {
    if (bytes.size() != 2) {
        throw std::invalid_argument("DecodeWord needs 2 bytes");
    }
    return static_cast<std::uint16_t>(byteAt(bytes, 0) + 256 * byteAt(bytes, 1));
}

} // namespace zelk
