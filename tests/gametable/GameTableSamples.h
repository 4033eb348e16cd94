/*
 * Supplies named lists of tables that the copier and reader tests turn into files. The reader
 * tests pick samples by index, so new ones belong at the end of the list.
 */
#pragma once

#include "support/GameTableBuilder.h"

#include <string>
#include <vector>

namespace zelk::fixtures {

struct NamedSample {
    std::string name;
    std::vector<TableSpec> tables;
};

// Files that together hold every piece the format allows.
inline std::vector<NamedSample> gameTableSamples() {
    ColumnSpec withNameList{
        "Listed", {CellSpec::integer(7), CellSpec::text("x")}, false, {"abcd", "", "xy"}};
    ColumnSpec emptyNameList{"NoList", {CellSpec::other(9, 0xDEADBEEF)}, false, {}};
    ColumnSpec described{"Described", {CellSpec::floating(-2.5)}};
    described.infoText = "info";
    described.extraTexts = {"one", "", "three"};
    // The explicit length 3 keeps the zero byte inside the text; without it the string would stop
    // after the a.
    ColumnSpec unnamed{"", {CellSpec::text(""), CellSpec::text(std::string("a\0b", 3), 7, 9)}};

    std::vector<ColumnSpec> wide;
    for (int i = 0; i < 600; ++i) {
        // Each cell holds its column's number, so a column that is lost or shifted can be
        // recognized by its value.
        wide.push_back(integerColumn("c" + std::to_string(i), {static_cast<std::uint32_t>(i)}));
    }

    // Indices 2, 3 and 4 are used by number: EveryPiece, LongText and WideTable.
    return {
        {"Empty", {}},
        {"EmptyTable", {{"", {}}}},
        {"EveryPiece",
         {{"First", {withNameList, emptyNameList, described, unnamed}},
          {"", {integerColumn("Zero", {})}},
          {"Last", {textColumn("T", {"tail", ""})}}}},
        {"LongText", {{"Big", {textColumn("Huge", {std::string(5000, 'z'), "after"})}}}},
        {"WideTable", {{"Wide", wide}, {"Next", {integerColumn("n", {1, 2})}}}},
    };
}

} // namespace zelk::fixtures
