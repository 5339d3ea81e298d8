#include "widgets/entry_table.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace {

QString CellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text() : QString();
}

bool RowIsBlank(const QTableWidget& table, int row) {
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!CellText(table, row, column).isEmpty())
            return false;
    }
    return true;
}

}  // namespace

QList<QStringList> EntryTableCells(const QTableWidget& table) {
    int count = table.rowCount();
    while (count > 0 && RowIsBlank(table, count - 1))
        --count;
    QList<QStringList> rows;
    for (int row = 0; row < count; ++row) {
        QStringList& cells = rows.emplace_back();
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(CellText(table, row, column));
    }
    return rows;
}

void SetEntryTableCells(QTableWidget& table, const QList<QStringList>& rows) {
    qsizetype count = rows.size();
    while (count > 0 && rows[count - 1].join(QString()).isEmpty())
        --count;
    const QSignalBlocker quiet(table);
    table.clearContents();
    table.setRowCount(static_cast<int>(count) + 1);
    for (int row = 0; row < static_cast<int>(count); ++row) {
        for (int column = 0; column < table.columnCount(); ++column)
            table.setItem(row, column, new QTableWidgetItem(rows[row].value(column)));
    }
}

void KeepEmptyLastRow(QTableWidget& table) {
    const int last = table.rowCount() - 1;
    if (last < 0 || !RowIsBlank(table, last))
        table.insertRow(last + 1);
}
