#include "plots/plot_csv.h"

#include "numbers/number_text.h"

namespace tunara::plots {

std::string PlotCsv(const Figure& figure) {
    std::string csv = "\xEF\xBB\xBF";
    bool first = true;
    for (const Table& table : figure.tables) {
        if (!first)
            csv += "\r\n";
        first = false;
        for (std::size_t column = 0; column < table.captions.size(); ++column)
            csv += (column > 0 ? ";" : "") + table.captions[column];
        csv += "\r\n";
        const std::size_t rows = table.columns.empty() ? 0 : table.columns.front().size();
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < table.columns.size(); ++column)
                csv += (column > 0 ? ";" : "") + FormatNumber(Extended(table.columns[column][row]));
            csv += "\r\n";
        }
    }
    return csv;
}

}  // namespace tunara::plots
