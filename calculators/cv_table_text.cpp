#include "calculators/cv_table_text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "numbers/number_text.h"

namespace tunara::varactor_cv {
namespace {

enum class Column { Voltage, Capacitance };

// Reading with another decimal separator, the one in force coming back afterwards.
class SeparatorScope {
  public:
    explicit SeparatorScope(char separator) : saved_(DecimalSeparator()) {
        SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { SetDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

  private:
    char saved_;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Row(int row) {
    return "Строка " + std::to_string(row) + ": ";
}

bool IsNumber(std::string_view text) {
    try {
        ParseNumber(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A cell's value as an entry field's would be stored, under the separator in force.
double ReadCell(std::string_view text, int row, Column column) {
    const bool voltage = column == Column::Voltage;
    if (Trimmed(text).empty())
        throw CvTableFault(Row(row) + (voltage ? "нет напряжения" : "нет ёмкости"));
    const std::string what =
        Row(row) + (voltage ? "напряжение «" : "ёмкость «") + std::string(text) + "» — ";
    try {
        return StoreAsDouble(ParseNumber(text));
    } catch (const EConvertError&) {
        throw CvTableFault(what + "не число");
    } catch (const EOverflow&) {
        throw CvTableFault(what + "слишком большое число");
    }
}

struct Line {
    int number;
    std::string_view text;
};

std::vector<Line> Lines(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back({++number, line});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// A line's cells: split at semicolons (and commas, where they are no decimal separator); a line
// with neither is split at runs of blanks.
std::vector<std::string_view> Cells(std::string_view line, char decimal) {
    std::vector<std::string_view> cells;
    const auto separates = [decimal](char c) { return c == ';' || (c == ',' && decimal != ','); };
    if (std::any_of(line.begin(), line.end(), separates)) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i == line.size() || separates(line[i])) {
                cells.push_back(Trimmed(line.substr(start, i - start)));
                start = i + 1;
            }
        }
        return cells;
    }
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return cells;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        cells.push_back(line.substr(start, i - start));
    }
}

// A cell read with the text's separator, written with the one in force.
std::string WithSeparator(std::string_view cell, char from, char to) {
    std::string text(cell);
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

struct ReadRows {
    std::vector<CvRowText> rows;
    std::vector<CvPoint> points;
    std::vector<int> lines;
};

// The rows of a text whose numbers use `decimal`; throws CvTableFault for a line that is no row.
ReadRows ReadWith(const std::vector<Line>& lines, char decimal) {
    const char inForce = DecimalSeparator();
    const SeparatorScope scope(decimal);
    ReadRows read;
    bool first = true;
    for (const Line& line : lines) {
        if (Trimmed(line.text).empty())
            continue;
        const std::vector<std::string_view> cells = Cells(line.text, decimal);
        if (std::exchange(first, false) && std::none_of(cells.begin(), cells.end(), IsNumber))
            continue;  // a header
        if (cells.size() != 2)
            throw CvTableFault(Row(line.number) + "нужны два столбца, U и C, а здесь " +
                               (cells.size() == 1 ? "один" : "их " + std::to_string(cells.size())));
        const double voltage = ReadCell(cells[0], line.number, Column::Voltage);
        const double capacitance = ReadCell(cells[1], line.number, Column::Capacitance);
        read.rows.push_back(
            {WithSeparator(cells[0], decimal, inForce), WithSeparator(cells[1], decimal, inForce)});
        read.points.push_back({voltage, capacitance});
        read.lines.push_back(line.number);
    }
    return read;
}

}  // namespace

CvTableText ReadCvText(std::string_view text) {
    const char inForce = DecimalSeparator();
    const std::vector<Line> lines = Lines(text);
    // Datasheets mostly write a point; a text that reads no other way was written with the
    // separator in force. A fault is told as the reading the text's own points call for.
    std::optional<ReadRows> read;
    try {
        read = ReadWith(lines, '.');
    } catch (const CvTableFault&) {
        if (inForce == '.' || text.find('.') != std::string_view::npos)
            throw;
    }
    if (!read)
        read = ReadWith(lines, inForce);
    return {std::move(read->rows), CvTable::Checked(std::move(read->points), read->lines)};
}

CvTable ReadCvCells(const std::vector<CvRowText>& rows) {
    std::vector<CvPoint> points;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CvRowText& row = rows[i];
        if (Trimmed(row.voltage).empty() && Trimmed(row.capacitance).empty())
            continue;
        const int number = static_cast<int>(i) + 1;
        points.push_back({ReadCell(row.voltage, number, Column::Voltage),
                          ReadCell(row.capacitance, number, Column::Capacitance)});
        numbers.push_back(number);
    }
    return CvTable::Checked(std::move(points), numbers);
}

std::string CvTableCsv(const std::vector<CvRowText>& rows) {
    const char inForce = DecimalSeparator();
    std::string csv(kCvHeader);
    csv += '\n';
    for (const CvRowText& row : rows) {
        const std::string_view voltage = Trimmed(row.voltage);
        const std::string_view capacitance = Trimmed(row.capacitance);
        if (voltage.empty() && capacitance.empty())
            continue;
        csv += WithSeparator(voltage, inForce, '.') + ';' +
               WithSeparator(capacitance, inForce, '.') + '\n';
    }
    return csv;
}

}  // namespace tunara::varactor_cv
