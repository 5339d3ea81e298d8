#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculators/cv_table.h"

// A C–V table as texts: the cells the user types, a text pasted from a spreadsheet or a
// datasheet, and the CSV file the table is kept in. All texts are UTF-8.
namespace tunara::varactor_cv {

// One row's two cells as they read: U in volts, C in picofarads.
struct CvRowText {
    std::string voltage;
    std::string capacitance;
    bool operator==(const CvRowText&) const = default;
};

// A table read from text: its cells, written with the decimal separator in force, and the
// checked characteristic they denote.
struct CvTableText {
    std::vector<CvRowText> rows;
    CvTable table;
};

// Reads the rows of a pasted or opened text. Tab, semicolon or spaces stand between the two
// columns; a comma can too where the text's decimal separator is a point. Numbers use the point
// or the separator in force, one of them throughout the text. Blank lines are passed over, and
// a first line in which nothing is a number (a header) is skipped. Throws CvTableFault naming
// the line: a cell that is not a number, a line without exactly two cells, a table that is not
// a usable characteristic.
CvTableText ReadCvText(std::string_view text);

// Reads the cells the user typed, as entry fields are read (the separator in force). A row with
// both cells blank is no point. Throws CvTableFault naming the row (counted from 1, blank rows
// included).
CvTable ReadCvCells(const std::vector<CvRowText>& rows);

// The header line of a kept table: "U, В;C, пФ".
inline constexpr std::string_view kCvHeader = "U, В;C, пФ";

// The CSV text of a table: the header, then one line per point, its cells as typed with the
// point for the decimal separator (any program and any regional settings read it so) and a
// semicolon between them. Rows with both cells blank are left out.
std::string CvTableCsv(const std::vector<CvRowText>& rows);

}  // namespace tunara::varactor_cv
