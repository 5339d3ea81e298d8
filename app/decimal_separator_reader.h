#pragma once

#include <QLocale>

// The separator a locale writes between the integer and the fraction, as one byte: "." when the
// locale's decimal point is not a single ASCII character.
char DecimalSeparatorOf(const QLocale& locale);

// Sets the program-wide decimal separator from the system locale; run at start and whenever the
// system announces a locale change.
void ReadDecimalSeparator();
