#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelk {

// Value codecs of the game's files. Byte strings are given lowest byte first, as stored.

// 4 bytes of a little-endian IEEE 754 single as a double; subnormals and zeros give 0.0 and
// the exponent field 255 decodes to a finite value. Throws std::invalid_argument unless 4 bytes.
double DecodeSingle(std::string_view bytes);
// The 4 bytes of x as a single; the inverse of DecodeSingle for every normal single.
std::string EncodeSingle(double x);
// 2 bytes little-endian as 0..65535. Throws std::invalid_argument unless 2 bytes.
std::uint16_t DecodeWord(std::string_view bytes);

} // namespace zelk
