#include "designs/separator_swap.h"

#include "numbers/failures.h"
#include "numbers/number_text.h"

namespace tunara {

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString FieldTextUnder(const QString& text, QChar written, QChar shown) {
    // The number reader knows one-byte separators only; a text under another is no number.
    if (written == shown || written.unicode() > 0x7F || !text.contains(written))
        return text;
    const QByteArray utf8 = text.toUtf8();
    try {
        ParseNumber(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                    static_cast<char>(written.unicode()));
    } catch (const EConvertError&) {
        return text;
    }
    // A number holds one separator at most.
    return QString(text).replace(written, shown);
}

QString ResultTextUnder(const QString& text, QChar written, QChar shown) {
    if (written == shown)
        return text;
    QString swapped = text;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == written && IsAsciiDigit(text[i - 1]) && IsAsciiDigit(text[i + 1]))
            swapped[i] = shown;
    }
    return swapped;
}

Design DesignUnder(const Design& design, QChar shown) {
    if (design.decimalSeparator.size() != 1)
        return design;
    const QChar written = design.decimalSeparator[0];
    Design under = design;
    for (auto field = under.fields.begin(); field != under.fields.end(); ++field)
        field.value() = FieldTextUnder(field.value(), written, shown);
    // A list's cells were typed as fields are.
    for (QList<QStringList>& rows : under.fieldLists) {
        for (QStringList& row : rows) {
            for (QString& cell : row)
                cell = FieldTextUnder(cell, written, shown);
        }
    }
    for (auto result = under.results.begin(); result != under.results.end(); ++result)
        result.value() = ResultTextUnder(result.value(), written, shown);
    under.decimalSeparator = QString(shown);
    return under;
}

}  // namespace tunara
