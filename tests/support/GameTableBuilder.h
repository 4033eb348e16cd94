#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::fixtures {

// One cell as it is to stand in the file.
struct CellSpec {
    std::uint8_t type = 1;
    std::array<std::uint8_t, 4> value{};
    std::string body{}; // type 16: stored after the header when the length is not 0

    static CellSpec integer(std::uint32_t v);
    static CellSpec floating(double v);
    // A text cell; bytes 3 and 4 of the value are not part of the length.
    static CellSpec text(std::string s, std::uint8_t byte3 = 0, std::uint8_t byte4 = 0);
    static CellSpec other(std::uint8_t type, std::uint32_t v);
};

struct ColumnSpec {
    std::string name;
    std::vector<CellSpec> cells{};
    bool kindN = true;                   // false: a name list and a second kind record follow
    std::vector<std::string> nameList{}; // used when !kindN
    std::string infoText{};
    std::array<std::string, 3> extraTexts{};
};

struct TableSpec {
    std::string name;
    std::vector<ColumnSpec> columns{};
};

ColumnSpec integerColumn(std::string name, const std::vector<std::uint32_t>& values);
ColumnSpec textColumn(std::string name, const std::vector<std::string>& texts);

// The bytes of a game table file holding the given tables. Bytes the format leaves
// uninterpreted get varied non-zero values, the same for the same description, so that a
// reader that looks at them fails and a copy can be compared byte for byte.
std::string buildGameTable(const std::vector<TableSpec>& tables);

} // namespace zelk::fixtures
