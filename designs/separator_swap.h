#pragma once

#include <QString>

#include "designs/design.h"

namespace tunara {

// A design made under one decimal separator, shown under another (design.h): each number keeps
// its characters, the separator swapped; the stored values stay as they are, to the bit.

// A field's text with its separator swapped where the whole text reads as a number under the
// separator it was typed with; any other text stays as typed.
QString FieldTextUnder(const QString& text, QChar written, QChar shown);

// A result's text with the separator of each number in it swapped: a result shows numbers in the
// display format, where the separator stands alone between two digits ("12,5...15", with the
// "..." between the two numbers left as it is).
QString ResultTextUnder(const QString& text, QChar written, QChar shown);

// The design with its fields (a list's cells among them) and results under the separator
// shown, which it then records. A design that records no separator (version 1) is returned as it
// is.
Design DesignUnder(const Design& design, QChar shown);

}  // namespace tunara
