#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "designs/design_description.h"
#include "numbers/failures.h"

// A varactor's capacitance–voltage characteristic given by its datasheet's points. Between two
// neighbouring points ln C is linear in U; nothing is read outside the table. These are readings
// off a datasheet, computed in doubles with the C library's log and pow.
namespace tunara::varactor_cv {

struct CvPoint {
    double voltage;      // В
    double capacitance;  // пФ
    bool operator==(const CvPoint&) const = default;
};

inline constexpr std::size_t kFewestCvPoints = 2;
inline constexpr std::size_t kMostCvPoints = 200;

// What is wrong with a table, naming the row; shown in the error box as it stands.
class CvTableFault : public Exception {
  public:
    using Exception::Exception;
};

// Where a reading falls: in the table, or outside it on one side. A capacitance above the
// table's largest one is beyond the varactor's reach when the table starts at 0 V or below
// (a varactor is not driven into conduction), and lies below the first voltage otherwise.
enum class Outside { No, BelowFirstVoltage, AboveLastVoltage, Unreachable };

struct CvReading {
    Outside outside = Outside::No;
    double value = 0;  // the reading, when it lies in the table
};

// A usable characteristic: 2 to 200 points, U strictly increasing, C strictly decreasing and
// above zero, all finite.
class CvTable {
  public:
    // Checks the points; throws CvTableFault for the first faulty row. `rows` numbers the points
    // as the user knows them (the lines of a pasted text, the rows of a table): 1, 2, … when empty.
    static CvTable Checked(std::vector<CvPoint> points, const std::vector<int>& rows = {});

    const std::vector<CvPoint>& Points() const { return points_; }
    const CvPoint& First() const { return points_.front(); }
    const CvPoint& Last() const { return points_.back(); }

    // C(U) = C_i (C_{i+1} / C_i)^t with t = (U − U_i) / (U_{i+1} − U_i); a table point gives
    // its own capacitance exactly, and C never rises with U.
    CvReading CapacitanceAt(double voltage) const;
    // The inverse: the voltage at which the varactor has the capacitance; a table point gives
    // its own voltage exactly, and U never rises with C.
    CvReading VoltageFor(double capacitance) const;

    bool operator==(const CvTable&) const = default;

  private:
    explicit CvTable(std::vector<CvPoint> points) : points_(std::move(points)) {}
    std::vector<CvPoint> points_;
};

// A table as a calculator keeps it among its stored values: a row of {U, C} for each point.
using CvRows = StoredRows;
CvRows RowsOf(const CvTable& table);
// The kept rows as a table, checked as a typed one is: throws CvTableFault naming the row.
CvTable TableOf(const CvRows& rows);

// What a result shows for a reading outside the table, in words, numbers in the display format:
// "Недостижимо: …" with the table's largest capacitance and its voltage, or "Вне таблицы: …"
// naming the first or the last voltage.
std::string DescribeOutside(const CvTable& table, Outside outside);

}  // namespace tunara::varactor_cv
