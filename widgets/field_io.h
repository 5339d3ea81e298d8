#pragma once

#include <QString>

#include "numbers/extended.h"

class QLabel;
class QLineEdit;

// The number typed into an entry field, converted and rounded to double as it is stored.
// Throws EConvertError (quoting the field's whole text) or EOverflow.
double ReadStoredValue(const QLineEdit& field);

// A number in the display format.
QString DisplayText(tunara::Extended value);

// Sets a result label's caption; the label widens to fit it.
void ShowResult(QLabel& label, const QString& text);
inline void ShowResult(QLabel& label, tunara::Extended value) {
    ShowResult(label, DisplayText(value));
}
