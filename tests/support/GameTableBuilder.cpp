/*
 * Turns descriptions of tables, columns and cells into the bytes of a game table file. The factory
 * functions build cells and columns; buildGameTable then writes the file header and, for each
 * table, its header, its name and its columns through writeColumn. The bytes all go through one
 * Writer, which appends a record of filler and hands back its offset, so that counts and lengths
 * can be patched in afterwards. A count or length too large for its field throws
 * std::invalid_argument instead of being cut off. Each build starts a fresh Writer, so the filler
 * sequence starts over.
 */
#include "support/GameTableBuilder.h"

#include "gametable/JalvoUtils.h"

#include <stdexcept>

namespace zelk::fixtures {
namespace {

// Marks the first byte of a column's first record when kindN is set. The filler skips this value,
// so a column without the mark cannot carry it by chance.
constexpr char kKindN = 0x4E;

std::array<std::uint8_t, 4> littleEndian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::uint8_t lengthByte(const std::string& text) {
    if (text.size() > 255) {
        throw std::invalid_argument("a name is at most 255 bytes: " + text.substr(0, 20));
    }
    return static_cast<std::uint8_t>(text.size());
}

// Writes records whose uninterpreted bytes cycle through non-zero values.
class Writer {
public:
    std::string bytes;

    // A record of size bytes, all filler, to be patched by the caller.
    std::size_t record(std::size_t size) {
        // An offset, unlike a pointer, stays valid when later appends make bytes reallocate.
        const std::size_t start = bytes.size();
        for (std::size_t i = 0; i < size; ++i) {
            bytes += static_cast<char>(nextFiller());
        }
        return start;
    }
    void set(std::size_t at, std::uint8_t value) { bytes[at] = static_cast<char>(value); }
    void setWord(std::size_t at, std::size_t value) {
        if (value > 0xFFFF) {
            throw std::invalid_argument("count does not fit 16 bits");
        }
        set(at, static_cast<std::uint8_t>(value & 0xFF));
        set(at + 1, static_cast<std::uint8_t>(value >> 8));
    }
    // A text with its terminating byte; nothing at all when empty unless keepEmpty.
    void text(const std::string& text, bool keepEmpty = false) {
        if (!text.empty() || keepEmpty) {
            bytes += text;
            bytes += '\0';
        }
    }

private:
    // Steps filler_ through 1 to 251 and back to 1, so 0 never comes up; the first byte is 97,
    // from 0x60 % 251 + 1. At 0x4E it returns 0x4F but leaves filler_ as it is, so 0x4F comes
    // twice in a row.
    std::uint8_t nextFiller() {
        filler_ = static_cast<std::uint8_t>(filler_ % 251 + 1);
        return static_cast<std::uint8_t>(filler_ == kKindN ? filler_ + 1 : filler_);
    }
    std::uint8_t filler_ = 0x60;
};

void writeColumn(Writer& out, const ColumnSpec& column) {
    const std::size_t kind = out.record(12);
    if (column.kindN) {
        out.set(kind, kKindN);
        out.setWord(kind + 8, column.cells.size());
    } else {
        if (column.nameList.size() > 255) {
            throw std::invalid_argument("a name list holds at most 255 entries");
        }
        // The first entry's length goes into this record, each later one into a 4-byte record
        // ahead of its text. The cell count then stands in a second 12-byte record after the list.
        out.set(kind + 4, static_cast<std::uint8_t>(column.nameList.size()));
        for (std::size_t k = 0; k < column.nameList.size(); ++k) {
            const std::string& entry = column.nameList[k];
            if (k == 0) {
                out.set(kind + 8, lengthByte(entry));
            } else {
                out.set(out.record(4), lengthByte(entry));
            }
            out.text(entry, true);
        }
        out.setWord(out.record(12) + 8, column.cells.size());
    }
    out.set(out.record(16) + 12, lengthByte(column.name));
    out.text(column.name);
    out.set(out.record(13) + 9, lengthByte(column.infoText));
    out.text(column.infoText);
    for (const std::string& extra : column.extraTexts) {
        out.set(out.record(8) + 4, lengthByte(extra));
        out.text(extra);
    }
    for (const CellSpec& cell : column.cells) {
        out.bytes += static_cast<char>(cell.type);
        for (std::uint8_t b : cell.value) {
            out.bytes += static_cast<char>(b);
        }
        // Only type 16 has bytes after its type and value; an empty body adds nothing, not even a
        // terminator.
        if (cell.type == 16) {
            out.text(cell.body);
        }
    }
}

} // namespace

CellSpec CellSpec::integer(std::uint32_t v) {
    return {1, littleEndian(v), {}};
}

CellSpec CellSpec::floating(double v) {
    const std::string bytes = EncodeSingle(v);
    CellSpec cell{2, {}, {}};
    for (std::size_t i = 0; i < 4; ++i) {
        cell.value[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return cell;
}

CellSpec CellSpec::text(std::string s, std::uint8_t byte3, std::uint8_t byte4) {
    if (s.size() > 0xFFFF) {
        throw std::invalid_argument("a text cell holds at most 65535 bytes");
    }
    // The size must be read before s is moved from below. The check above keeps it within the two
    // low bytes, which leaves the other two free: 300 bytes give 0x2C, 0x01, byte3, byte4.
    auto value = littleEndian(static_cast<std::uint32_t>(s.size()));
    value[2] = byte3;
    value[3] = byte4;
    return {16, value, std::move(s)};
}

CellSpec CellSpec::other(std::uint8_t type, std::uint32_t v) {
    return {type, littleEndian(v), {}};
}

ColumnSpec integerColumn(std::string name, const std::vector<std::uint32_t>& values) {
    ColumnSpec column{std::move(name), {}};
    for (std::uint32_t v : values) {
        column.cells.push_back(CellSpec::integer(v));
    }
    return column;
}

ColumnSpec textColumn(std::string name, const std::vector<std::string>& texts) {
    ColumnSpec column{std::move(name), {}};
    for (const std::string& text : texts) {
        column.cells.push_back(CellSpec::text(text));
    }
    return column;
}

std::string buildGameTable(const std::vector<TableSpec>& tables) {
    if (tables.size() > 255) {
        throw std::invalid_argument("a file holds at most 255 tables");
    }
    Writer out;
    out.set(out.record(33) + 8, static_cast<std::uint8_t>(tables.size()));
    for (const TableSpec& table : tables) {
        const std::size_t header = out.record(33);
        out.setWord(header + 8, table.columns.size());
        out.set(header + 29, lengthByte(table.name));
        out.text(table.name);
        for (const ColumnSpec& column : table.columns) {
            writeColumn(out, column);
        }
    }
    return out.bytes;
}

} // namespace zelk::fixtures
