#include "qxm/JsonWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zelk::qxm {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

constexpr bool needsEscape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

// The bytes that end a plain run: [0] where bytes from 0x80 stand as they are (UTF-8 text),
// [1] where they do not (bytes written as Latin-1).
constexpr auto kEndsRun = [] {
    std::array<std::array<bool, 256>, 2> ends{};
    for (unsigned c = 0; c < 256; ++c) {
        ends[0][c] = needsEscape(static_cast<unsigned char>(c));
        ends[1][c] = needsEscape(static_cast<unsigned char>(c)) || c >= 0x80;
    }
    return ends;
}();

// Qt's escapes: quote, backslash and the control characters; everything else as it is.
void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        if (c < 0x20) {
            out += "\\u00";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
}

// How many bytes at the start of text stand as they are: none below 0x20, no quote, no
// backslash, and none from 0x80 unless highBytesPlain. A report is mostly long plain runs
// (release notes, names), so they are looked at eight bytes at a time.
std::size_t plainLength(std::string_view text, bool highBytesPlain) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        // Of the low seven bits, a byte under 0x20 has bits 5 and 6 clear. A byte from 0x80
        // that looks special in them is looked at again one by one below, and passes there.
        const std::uint64_t low = word & ~kHighBits;
        const bool special = hasZeroByte(low & (0x60 * kOnes)) != 0 ||
                             hasZeroByte(low ^ ('"' * kOnes)) != 0 ||
                             hasZeroByte(low ^ ('\\' * kOnes)) != 0;
        if (special || (!highBytesPlain && (word & kHighBits) != 0)) {
            break;
        }
    }
    const std::array<bool, 256>& ends = kEndsRun[highBytesPlain ? 0 : 1];
    while (at < text.size() && !ends[static_cast<unsigned char>(text[at])]) {
        ++at;
    }
    return at;
}

// Appends text, each plain run in one piece and each other byte as escape gives it.
template <typename Escape>
void appendRuns(std::string& out, std::string_view text, bool highBytesPlain, Escape escape) {
    while (!text.empty()) {
        const std::size_t plain = plainLength(text, highBytesPlain);
        out.append(text.substr(0, plain));
        if (plain == text.size()) {
            return;
        }
        escape(static_cast<unsigned char>(text[plain]));
        text.remove_prefix(plain + 1);
    }
}

// Appends UTF-8 text, escaping only the bytes that need it.
void appendEscapedRun(std::string& out, std::string_view text) {
    appendRuns(out, text, true, [&out](unsigned char byte) { appendEscaped(out, byte); });
}

// A finite number as QJsonDocument writes it. A whole number up to 2^53 is an integer to Qt and
// is written with all its digits. Any other takes the fewest digits that read back as the same
// number, as a plain decimal or with an exponent, whichever is shorter: the standard library's
// shortest form, except that a large whole number ends in zeros after those digits.
std::string shortestNumber(double value) {
    constexpr double kLargestWholeInteger = 9007199254740992.0;
    if (std::trunc(value) == value && std::abs(value) <= kLargestWholeInteger) {
        char digits[24];
        return std::string(
            digits,
            std::to_chars(std::begin(digits), std::end(digits), static_cast<long long>(value)).ptr);
    }
    char buffer[32];
    std::string text(buffer, std::to_chars(std::begin(buffer), std::end(buffer), value).ptr);
    if (text.find_first_of(".e") == std::string::npos) {
        const std::string_view scientific(buffer,
                                          std::to_chars(std::begin(buffer), std::end(buffer), value,
                                                        std::chars_format::scientific)
                                              .ptr);
        std::size_t at = value < 0 ? 1 : 0;
        for (const char c : scientific.substr(0, scientific.find('e'))) {
            if (c != '.' && c != '-') {
                text[at++] = c;
            }
        }
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '0');
    }
    return text;
}

constexpr std::size_t kPieceSize = 65536;

} // namespace

void JsonWriter::finish() {
    sink_(out_);
    out_.clear();
}

void JsonWriter::indent() {
    out_.append(4 * hasMembers_.size(), ' ');
}

void JsonWriter::beginValue() {
    if (out_.size() >= kPieceSize) {
        finish();
    }
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMembers_.empty()) { // an element of an array
        if (hasMembers_.back()) {
            out_ += ",\n";
        }
        hasMembers_.back() = true;
        indent();
    }
}

void JsonWriter::begin(char bracket) {
    beginValue();
    out_ += bracket;
    out_ += '\n';
    hasMembers_.push_back(false);
}

void JsonWriter::end(char bracket) {
    const bool hadMembers = hasMembers_.back();
    hasMembers_.pop_back();
    if (hadMembers) {
        out_ += '\n';
    }
    indent();
    out_ += bracket;
    if (hasMembers_.empty()) {
        out_ += '\n';
    }
}

void JsonWriter::beginObject() {
    begin('{');
}

void JsonWriter::endObject() {
    end('}');
}

void JsonWriter::beginArray() {
    begin('[');
}

void JsonWriter::endArray() {
    end(']');
}

void JsonWriter::key(std::string_view name) {
    if (out_.size() >= kPieceSize) {
        finish();
    }
    if (hasMembers_.back()) {
        out_ += ",\n";
    }
    hasMembers_.back() = true;
    indent();
    out_ += '"';
    appendEscapedRun(out_, name);
    out_ += "\": ";
    afterKey_ = true;
}

void JsonWriter::bytes(std::string_view text) {
    beginValue();
    out_ += '"';
    appendRuns(out_, text, false, [this](unsigned char byte) {
        if (byte < 0x80) {
            appendEscaped(out_, byte);
        } else { // the character of that number, in UTF-8
            out_ += static_cast<char>(0xC0 | (byte >> 6));
            out_ += static_cast<char>(0x80 | (byte & 0x3F));
        }
    });
    out_ += '"';
}

void JsonWriter::quoted(std::string_view utf8) {
    beginValue();
    out_ += '"';
    appendEscapedRun(out_, utf8);
    out_ += '"';
}

void JsonWriter::number(long long value) {
    beginValue();
    char text[24];
    out_.append(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

void JsonWriter::number(double value) {
    beginValue();
    out_ += std::isfinite(value) ? shortestNumber(value) : std::string("null");
}

void JsonWriter::boolean(bool value) {
    beginValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::value(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Object: {
        beginObject();
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            key(member.key().toUtf8().toStdString());
            this->value(member.value());
        }
        endObject();
        break;
    }
    case QJsonValue::Array:
        beginArray();
        for (const QJsonValue& element : value.toArray()) {
            this->value(element);
        }
        endArray();
        break;
    case QJsonValue::String:
        quoted(value.toString().toUtf8().toStdString());
        break;
    case QJsonValue::Bool:
        boolean(value.toBool());
        break;
    case QJsonValue::Double:
        number(value.toDouble());
        break;
    default:
        beginValue();
        out_ += "null";
    }
}

} // namespace zelk::qxm
