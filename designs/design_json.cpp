#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

#include "designs/design.h"
#include "numbers/round_trip_text.h"

namespace tunara {

namespace {

template <class Value, class Convert>
QJsonObject ObjectOf(const QMap<QString, Value>& entries, Convert convert) {
    QJsonObject object;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        object.insert(entry.key(), convert(entry.value()));
    return object;
}

QString Quoted(const QString& name) {
    return QStringLiteral("«") + name + QStringLiteral("»");
}

QString Damaged(const QString& what) {
    return QStringLiteral("Файл повреждён: ") + what + QStringLiteral(".");
}

const char* SectionOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Field:
            return "fields";
        case ValueKind::Result:
            return "results";
        case ValueKind::Stored:
            break;
    }
    return "stored";
}

// Reads every value of the description from its section of the file into the design, by its
// domain name. A version 1 file keys fields and results by their controls' names. Returns what
// is wrong, or an empty text.
QString ReadValues(const QJsonObject& file, const CalculatorDescription& description, int version,
                   Design& design) {
    for (const char* section : {"fields", "results", "stored"}) {
        if (!file.value(QLatin1String(section)).isObject())
            return Damaged(QStringLiteral("нет раздела ") + Quoted(QLatin1String(section)));
    }
    for (const DesignValue& value : description.values) {
        const QString section = QLatin1String(SectionOf(value.kind));
        const QString key = QLatin1String(
            version == 1 && value.kind != ValueKind::Stored ? value.control : value.name);
        const QJsonValue entry = file.value(section).toObject().value(key);
        if (entry.isUndefined())
            return Damaged(QStringLiteral("в разделе ") + Quoted(section) +
                           QStringLiteral(" нет значения ") + Quoted(key));
        if (!entry.isString())
            return Damaged(QStringLiteral("значение ") + Quoted(key) +
                           QStringLiteral(" в разделе ") + Quoted(section) +
                           QStringLiteral(" не текст"));
        const QString text = entry.toString();
        const QString name = QLatin1String(value.name);
        switch (value.kind) {
            case ValueKind::Field:
                design.fields.insert(name, text);
                break;
            case ValueKind::Result:
                design.results.insert(name, text);
                break;
            case ValueKind::Stored: {
                const std::optional<double> number = ReadRoundTripText(text.toStdString());
                if (!number)
                    return Damaged(QStringLiteral("значение ") + Quoted(key) +
                                   QStringLiteral(" в разделе ") + Quoted(section) +
                                   QStringLiteral(" не число"));
                design.stored.insert(name, *number);
                break;
            }
        }
    }
    return {};
}

// A separator stands between the digits of a number: one character that is no digit, sign,
// exponent letter or space, so that a number written with it reads back one way only.
bool IsDecimalSeparator(const QString& text) {
    return text.size() == 1 && !text[0].isDigit() && !text[0].isSpace() &&
           !QStringLiteral("+-eE").contains(text[0]) && !text[0].isSurrogate();
}

DesignReading Problem(const QString& problem) {
    return {std::nullopt, problem};
}

}  // namespace

const CalculatorDescription* FindCalculator(Calculators calculators, const QString& name) {
    for (const CalculatorDescription* calculator : calculators) {
        if (name == QLatin1String(calculator->calculator))
            return calculator;
    }
    return nullptr;
}

QByteArray DesignToJson(const Design& design) {
    const auto asText = [](const QString& text) { return QJsonValue(text); };
    // Stored values as texts: a JSON number would lose the sign of a zero in many readers, Qt's
    // own among them, and the shortest exact text reads back to the same bits everywhere.
    const auto asExactText = [](double value) {
        return QJsonValue(QString::fromStdString(RoundTripText(value)));
    };
    QJsonObject file;
    file.insert(QStringLiteral("format"), QLatin1String(kDesignFormatName));
    file.insert(QStringLiteral("version"), kDesignFormatVersion);
    file.insert(QStringLiteral("calculator"), design.calculator);
    file.insert(QStringLiteral("decimalSeparator"), design.decimalSeparator);
    file.insert(QStringLiteral("fields"), ObjectOf(design.fields, asText));
    file.insert(QStringLiteral("results"), ObjectOf(design.results, asText));
    file.insert(QStringLiteral("stored"), ObjectOf(design.stored, asExactText));
    // Qt's reader drops a U+FEFF that starts a string, taking it for a byte order mark; escaped, it
    // stays. In UTF-8 these bytes are that character and nothing else, and only strings hold it.
    return QJsonDocument(file).toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

DesignReading DesignFromJson(const QByteArray& bytes, Calculators calculators) {
    const QString notADesign = QStringLiteral("Это не файл расчёта Tunara+.");
    if (bytes.isEmpty())
        return Problem(QStringLiteral("Файл пуст."));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::IllegalUTF8String)
        return Problem(Damaged(QStringLiteral("в нём текст не в кодировке UTF-8")));
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Problem(notADesign);
    const QJsonObject file = document.object();
    if (file.value(QStringLiteral("format")).toString() != QLatin1String(kDesignFormatName))
        return Problem(notADesign);

    const QJsonValue versionValue = file.value(QStringLiteral("version"));
    const double version = versionValue.toDouble(-1);
    if (!versionValue.isDouble() || version < 1 || version != std::floor(version))
        return Problem(Damaged(QStringLiteral("неверная версия формата")));
    if (version > kDesignFormatVersion)
        return Problem(
            QStringLiteral("Файл сохранён более новой версией Tunara+ (версия формата %1), а эта "
                           "версия программы читает только версии до %2. Обновите Tunara+, чтобы "
                           "открыть его.")
                .arg(versionValue.toVariant().toString())
                .arg(kDesignFormatVersion));

    Design design;
    design.calculator = file.value(QStringLiteral("calculator")).toString();
    const CalculatorDescription* description = FindCalculator(calculators, design.calculator);
    if (description == nullptr)
        return Problem(Damaged(QStringLiteral("неизвестный калькулятор")));
    if (version >= 2) {
        const QJsonValue separator = file.value(QStringLiteral("decimalSeparator"));
        if (separator.isUndefined())
            return Problem(Damaged(QStringLiteral("не записан десятичный разделитель")));
        if (!IsDecimalSeparator(separator.toString()))
            return Problem(Damaged(QStringLiteral("неверный десятичный разделитель")));
        design.decimalSeparator = separator.toString();
    }
    const QString problem = ReadValues(file, *description, static_cast<int>(version), design);
    if (!problem.isEmpty())
        return Problem(problem);
    return {std::move(design), QString()};
}

}  // namespace tunara
