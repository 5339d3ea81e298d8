#include "app/decimal_separator_reader.h"

#include "numbers/number_text.h"

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() != 1 || point.front().unicode() >= 0x80)
        return '.';
    return static_cast<char>(point.front().unicode());
}

void ReadDecimalSeparator() {
    tunara::SetDecimalSeparator(DecimalSeparatorOf(QLocale::system()));
}
