#pragma once

#include <string>

#include "plots/figure.h"

namespace tunara::plots {

// A figure's tables as CSV text (UTF-8): a byte-order mark, so that spreadsheets on Windows read
// the Cyrillic captions; semicolons between columns; each table's captions, then its rows, its
// numbers in the display format (15 significant digits, the decimal separator in force); an empty
// line between tables; lines ended by CR LF. No Qt.
std::string PlotCsv(const Figure& figure);

}  // namespace tunara::plots
