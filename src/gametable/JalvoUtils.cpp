/*
 * Converts between doubles and the four stored bytes of a single by arithmetic on sign, exponent
 * and mantissa, which keeps the host's byte order out of it. Both directions share one scale and
 * one bias and must change together.
 */
#include "gametable/JalvoUtils.h"

#include "gametable/ByteOrder.h"

#include <cmath>
#include <stdexcept>

namespace zelk {
namespace {

constexpr double kMantissaScale = 8388608.0; // 2^23

constexpr int kExponentBias = 127;
// The largest exponent field is kept for values decoded from it, which read it as finite.
constexpr int kLargestExponentField = 255;

} // namespace

double DecodeSingle(std::string_view bytes) {
    if (bytes.size() != 4) {
        throw std::invalid_argument("DecodeSingle needs 4 bytes");
    }
    const std::uint32_t bits = byteorder::littleEndian32(bytes, 0);
    const double sign = (bits & 0x80000000u) != 0 ? -1.0 : 1.0;
    const int exponentField = static_cast<int>((bits >> 23) & 0xFFu);
    if (exponentField == 0) {
        return 0.0;
    }
    const double mantissa = bits & 0x7FFFFFu;
    // The bytes 00 00 20 41 have exponent field 130 and mantissa 0x200000, so they give 1.25 * 2^3
    // = 10.
    return sign * std::ldexp(1.0 + mantissa / kMantissaScale, exponentField - kExponentBias);
}

std::string EncodeSingle(double x) {
    // Also true for -0.0, which loses its sign.
    if (x == 0.0) {
        return std::string(4, '\0');
    }
    const std::uint32_t signBit = x < 0 ? 0x80000000u : 0u;
    if (std::isnan(x)) {
        return byteorder::littleEndian32Bytes(0x7FC00000u);
    }
    if (std::isinf(x)) {
        return byteorder::littleEndian32Bytes(signBit | 0x7F800000u);
    }
    int n = 0;
    // frexp gives a fraction in [0.5, 1), hence the doubling and the lowered exponent. For 10 it
    // gives 0.625 and 4, so a is 1.25, n is 3 and the field becomes 130.
    const double a = std::frexp(std::fabs(x), &n) * 2.0; // a in [1, 2)
    n -= 1;
    auto m = static_cast<std::uint32_t>(std::nearbyint((a - 1.0) * kMantissaScale));
    if (m == 0x800000u) { // rounding carried into the exponent
        m = 0;
        ++n;
    }
    const int exponentField = n + kExponentBias;
    // Field 0 would decode as zero, so a value too small for field 1 throws instead.
    if (exponentField < 1 || exponentField > kLargestExponentField) {
        throw std::out_of_range("EncodeSingle: " + std::to_string(x) +
                                " is out of the range of a single");
    }
    return byteorder::littleEndian32Bytes(signBit |
                                          static_cast<std::uint32_t>(exponentField) << 23 | m);
}

std::uint16_t DecodeWord(std::string_view bytes) {
    if (bytes.size() != 2) {
        throw std::invalid_argument("DecodeWord needs 2 bytes");
    }
    return byteorder::littleEndian16(bytes, 0);
}

} // namespace zelk
