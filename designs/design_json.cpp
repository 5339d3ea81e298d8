#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

#include "designs/design.h"
#include "designs/design_layouts.h"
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

QString Quoted(const char* name) {
    return QStringLiteral("«") + QLatin1String(name) + QStringLiteral("»");
}

QString Damaged(const QString& what) {
    return QStringLiteral("Файл повреждён: ") + what + QStringLiteral(".");
}

// Reads the entries a layout names from one of the file's sections. Returns what is wrong, or
// an empty text.
template <class Value, class Convert>
QString ReadSection(const QJsonObject& file, const char* section,
                    std::span<const char* const> names, QMap<QString, Value>& entries,
                    Convert convert) {
    const QJsonValue value = file.value(QLatin1String(section));
    if (!value.isObject())
        return Damaged(QStringLiteral("нет раздела ") + Quoted(section));
    const QJsonObject object = value.toObject();
    for (const char* name : names) {
        const QJsonValue entry = object.value(QLatin1String(name));
        if (entry.isUndefined())
            return Damaged(QStringLiteral("в разделе ") + Quoted(section) +
                           QStringLiteral(" нет значения ") + Quoted(name));
        if (!entry.isString())
            return Damaged(QStringLiteral("значение ") + Quoted(name) +
                           QStringLiteral(" в разделе ") + Quoted(section) +
                           QStringLiteral(" не текст"));
        std::optional<Value> read = convert(entry.toString());
        if (!read)
            return Damaged(QStringLiteral("значение ") + Quoted(name) +
                           QStringLiteral(" в разделе ") + Quoted(section) +
                           QStringLiteral(" не число"));
        entries.insert(QLatin1String(name), *read);
    }
    return {};
}

DesignReading Problem(const QString& problem) {
    return {std::nullopt, problem};
}

}  // namespace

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
    file.insert(QStringLiteral("fields"), ObjectOf(design.fields, asText));
    file.insert(QStringLiteral("results"), ObjectOf(design.results, asText));
    file.insert(QStringLiteral("stored"), ObjectOf(design.stored, asExactText));
    // Qt's reader drops a U+FEFF that starts a string, taking it for a byte order mark; escaped, it
    // stays. In UTF-8 these bytes are that character and nothing else, and only strings hold it.
    return QJsonDocument(file).toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

DesignReading DesignFromJson(const QByteArray& bytes) {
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
                           "версия программы читает только версию %2. Обновите Tunara+, чтобы "
                           "открыть его.")
                .arg(versionValue.toVariant().toString())
                .arg(kDesignFormatVersion));

    Design design;
    design.calculator = file.value(QStringLiteral("calculator")).toString();
    const DesignLayout* layout = FindDesignLayout(design.calculator);
    if (layout == nullptr)
        return Problem(Damaged(QStringLiteral("неизвестный калькулятор")));

    const auto text = [](const QString& value) { return std::optional<QString>(value); };
    const auto number = [](const QString& value) { return ReadRoundTripText(value.toStdString()); };
    for (const QString& problem :
         {ReadSection(file, "fields", layout->fields, design.fields, text),
          ReadSection(file, "results", layout->results, design.results, text),
          ReadSection(file, "stored", layout->stored, design.stored, number)}) {
        if (!problem.isEmpty())
            return Problem(problem);
    }
    return {std::move(design), QString()};
}

}  // namespace tunara
