#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;

// A table the user types rows of numbers into, as into entry fields: the rows up to the last one
// with anything typed, and one empty row kept after them to type the next row into. A design and
// the window read and put back the cells the same way, so that a design opened is the window's
// design unchanged.

// The cells as typed, row by row, blank rows between typed ones included and those after the last
// typed row left out.
QList<QStringList> EntryTableCells(const QTableWidget& table);

// Puts cells back as they were typed, followed by the one empty row; the table's change signals
// stay quiet.
void SetEntryTableCells(QTableWidget& table, const QList<QStringList>& rows);

// Adds the empty row after the last one once something is typed into that.
void KeepEmptyLastRow(QTableWidget& table);
