// A design's JSON text: every text and stored bit comes back as it was saved, for each calculator,
// and a text that is not a whole design of this format is refused with a problem, never read in
// part.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "designs/design.h"
#include "designs/design_layouts.h"
#include "tests/designs/same_design.h"

namespace tunara {
namespace {

const DesignLayout* const kLayouts[] = {&kVaractorLayout, &kTunableCircuitLayout,
                                        &kLinearisationLayout};

// Everyday values, zero of each sign, the ends of the range, and a 15-digit value with the double
// one unit in the last place above it.
const std::vector<double> kHardValues = {0.1,
                                         1 / 3.,
                                         6e6,
                                         1e-300,
                                         1e23,
                                         -0.0,
                                         0.0,
                                         DBL_TRUE_MIN,
                                         -DBL_TRUE_MIN,
                                         DBL_MIN - DBL_TRUE_MIN,
                                         DBL_MAX,
                                         -DBL_MAX,
                                         68.8247201611685,
                                         std::nextafter(68.8247201611685, 100.0)};

// A design of the layout with every entry it names: entry i of each text section holds text(i),
// stored value i holds value(i).
Design FullDesign(const DesignLayout& layout, const std::function<QString(int)>& text,
                  const std::function<double(int)>& value) {
    Design design;
    design.calculator = QLatin1String(layout.calculator);
    int i = 0;
    for (const char* name : layout.fields)
        design.fields.insert(QLatin1String(name), text(i++));
    for (const char* name : layout.results)
        design.results.insert(QLatin1String(name), text(i++));
    i = 0;
    for (const char* name : layout.stored)
        design.stored.insert(QLatin1String(name), value(i++));
    return design;
}

// A tunable-circuit design with plain texts: what the files below are edited from.
Design SampleDesign() {
    return FullDesign(
        kTunableCircuitLayout, [](int i) { return QStringLiteral("%1,5").arg(i); },
        [](int i) { return kHardValues[i % kHardValues.size()]; });
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

TEST(DesignDifference, TellsMinusZeroFromZero) {
    Design zero = SampleDesign();
    zero.stored[QStringLiteral("CapC4")] = 0.0;
    Design minusZero = zero;
    minusZero.stored[QStringLiteral("CapC4")] = -0.0;
    EXPECT_EQ(DesignDifference(zero, zero), "");
    EXPECT_EQ(DesignDifference(zero, minusZero), "stored.CapC4: 0 vs -0");
}

// Texts a person may type or paste into a field, and that a result label may show.
struct HardText {
    const char* name;
    QString (*make)();
};

void PrintTo(const HardText& c, std::ostream* os) {
    *os << c.name;
}

class DesignJsonRoundTrip : public testing::TestWithParam<HardText> {};

TEST_P(DesignJsonRoundTrip, KeepsEveryTextInEachCalculator) {
    const QString hard = GetParam().make();
    for (const DesignLayout* layout : kLayouts) {
        SCOPED_TRACE(layout->calculator);
        // The first entry holds the text alone; the others are told apart by a prefix, so that
        // entries swapped between names would show.
        const Design design = FullDesign(
            *layout, [&](int i) { return i == 0 ? hard : QString::number(i) + hard; },
            [](int i) { return kHardValues[i % kHardValues.size()]; });
        const DesignReading reading = DesignFromJson(DesignToJson(design));
        ASSERT_TRUE(reading.design.has_value()) << Utf8(reading.problem);
        EXPECT_EQ(Utf8(reading.problem), "");
        EXPECT_EQ(DesignDifference(design, *reading.design), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DesignJsonRoundTrip,
    testing::Values(
        HardText{"Empty", [] { return QString(); }},
        HardText{"NulCharacters",
                 [] {
                     const QChar text[] = {QChar(0), u'1', QChar(0), QChar(0), u'2', QChar(0)};
                     return QString(text, std::size(text));
                 }},
        HardText{"ControlCharacters",
                 [] { return QStringLiteral("\x01\x08\x0c\x1b\x1f\x7f") + QChar(0x85); }},
        HardText{"Quotes", [] { return QStringLiteral("\"12,5\" 'мкГн' «ёлочки» \"\""); }},
        // A literal \u0041 must stay six characters, not become "A".
        HardText{"Backslashes", [] { return QStringLiteral("C:\\Расчёты\\ \\u0041 \\\" \\"); }},
        HardText{"Newlines", [] { return QStringLiteral("1\n2\r\n3\r\t4\n"); }},
        HardText{"Emoji",
                 [] { return QStringLiteral("🔋⚡ 👨‍👩‍👧 1,5 Ом 🇷🇺"); }},
        HardText{"RightToLeft",
                 [] {
                     return QStringLiteral("שלום ١٢٫٥ مرحبا") + QChar(0x202E) +
                            QStringLiteral("abc") + QChar(0x202C) + QChar(0x200F);
                 }},
        // U+FEFF first, as a text copied from a file that starts with a byte order mark brings
        // it: Qt's reader drops it from the start of a string that has no escapes, taking it for
        // a mark of its own.
        HardText{"LeadingByteOrderMark", [] { return QChar(0xFEFF) + QStringLiteral("1,5"); }},
        HardText{"NonCharacters", [] { return QString(QChar(0xFFFE)) + QChar(0xFFFF); }},
        HardText{"OneMebibyte",
                 [] {
                     QString text;
                     while (text.size() < (1 << 20))
                         text += QStringLiteral("12,5 мкГн \"Ω\"\\ 🔋\n");
                     text.truncate(1 << 20);
                     return text;
                 }},
        // Half of a surrogate pair, as a paste cut in the middle of an emoji leaves it; both
        // halves alone and in the wrong order.
        HardText{"LoneSurrogates",
                 [] {
                     return QString(QChar(0xD800)) + u'x' + QChar(0xDC00) + QChar(0xDFFF) +
                            QChar(0xD83D);
                 }}),
    [](const testing::TestParamInfo<HardText>& info) { return std::string(info.param.name); });

TEST(DesignJsonRoundTrip, KeepsEveryStoredBitInEachCalculator) {
    const std::size_t count = kHardValues.size();
    for (const DesignLayout* layout : kLayouts) {
        SCOPED_TRACE(layout->calculator);
        // Each value in each place: the table rotated through the layout's stored values.
        for (std::size_t offset = 0; offset < count; ++offset) {
            const Design design = FullDesign(
                *layout, [](int i) { return QString::number(i); },
                [&](int i) { return kHardValues[(i + offset) % count]; });
            const DesignReading reading = DesignFromJson(DesignToJson(design));
            ASSERT_TRUE(reading.design.has_value()) << Utf8(reading.problem);
            EXPECT_EQ(DesignDifference(design, *reading.design), "") << "offset " << offset;
        }
    }
}

// The sample design's file, edited.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject file = QJsonDocument::fromJson(DesignToJson(SampleDesign())).object();
    edit(file);
    return QJsonDocument(file).toJson();
}

// Sets one entry of a section; an undefined value removes it.
void SetEntry(QJsonObject& file, const char* section, const char* name, const QJsonValue& value) {
    QJsonObject entries = file.value(QLatin1String(section)).toObject();
    if (value.isUndefined())
        entries.remove(QLatin1String(name));
    else
        entries.insert(QLatin1String(name), value);
    file.insert(QLatin1String(section), entries);
}

// The sample file with the text "@@@" of field Edit1 replaced by raw bytes.
QByteArray WithEdit1Bytes(const QByteArray& bytes) {
    Design design = SampleDesign();
    design.fields[QStringLiteral("Edit1")] = QStringLiteral("@@@");
    QByteArray file = DesignToJson(design);
    return file.replace("@@@", bytes);
}

// The sample file with its own text replaced.
QByteArray SampleReplaced(const QByteArray& before, const QByteArray& after) {
    QByteArray file = DesignToJson(SampleDesign());
    EXPECT_TRUE(file.contains(before)) << before.toStdString();
    return file.replace(before, after);
}

struct BadContent {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* problemPart = "";  // a part of the problem the case must name
};

void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.name;
}

class DesignFromJsonRefuses : public testing::TestWithParam<BadContent> {};

TEST(DesignFromJsonRefuses, NothingInTheSampleItself) {
    const DesignReading reading = DesignFromJson(Edited([](QJsonObject&) {}));
    ASSERT_TRUE(reading.design.has_value()) << Utf8(reading.problem);
    EXPECT_EQ(DesignDifference(SampleDesign(), *reading.design), "");
}

TEST_P(DesignFromJsonRefuses, WithAProblemAndNoDesign) {
    const DesignReading reading = DesignFromJson(GetParam().bytes());
    EXPECT_FALSE(reading.design.has_value());
    EXPECT_FALSE(reading.problem.isEmpty());
    EXPECT_TRUE(reading.problem.contains(QString::fromUtf8(GetParam().problemPart)))
        << Utf8(reading.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DesignFromJsonRefuses,
    testing::Values(
        BadContent{"Empty", [] { return QByteArray(); }},
        BadContent{"NotJson", [] { return QByteArray("Tunara+ design\nEdit1 = 1,5\n"); }},
        BadContent{"CutShort", [] { return DesignToJson(SampleDesign()).chopped(40); }},
        BadContent{"Array", [] { return QByteArray(R"([{"format": "Tunara+ design"}])"); }},
        BadContent{"Null", [] { return QByteArray("null"); }},
        BadContent{"OtherFormat",
                   [] { return Edited([](QJsonObject& f) { f["format"] = "Tunara design"; }); }},
        BadContent{"NoFormat", [] { return Edited([](QJsonObject& f) { f.remove("format"); }); }},
        BadContent{"NewerVersion", [] { return Edited([](QJsonObject& f) { f["version"] = 2; }); },
                   "более новой версией"},
        BadContent{"VersionAsText",
                   [] { return Edited([](QJsonObject& f) { f["version"] = "1"; }); }},
        BadContent{"VersionZero", [] { return Edited([](QJsonObject& f) { f["version"] = 0; }); }},
        BadContent{"VersionNegative",
                   [] { return Edited([](QJsonObject& f) { f["version"] = -1; }); }},
        BadContent{"VersionFraction",
                   [] { return Edited([](QJsonObject& f) { f["version"] = 1.5; }); }},
        BadContent{"NoVersion", [] { return Edited([](QJsonObject& f) { f.remove("version"); }); }},
        BadContent{"UnknownCalculator",
                   [] { return Edited([](QJsonObject& f) { f["calculator"] = "oscillator"; }); }},
        BadContent{"CalculatorAsNumber",
                   [] { return Edited([](QJsonObject& f) { f["calculator"] = 3; }); }},
        // The file of another calculator's layout: its entries are not the tunable circuit's.
        BadContent{"OtherCalculatorsLayout",
                   [] { return Edited([](QJsonObject& f) { f["calculator"] = "varactor"; }); }},
        BadContent{"NoFields", [] { return Edited([](QJsonObject& f) { f.remove("fields"); }); },
                   "«fields»"},
        BadContent{"FieldsAsArray",
                   [] { return Edited([](QJsonObject& f) { f["fields"] = QJsonArray{"1"}; }); },
                   "«fields»"},
        BadContent{"NoStored", [] { return Edited([](QJsonObject& f) { f.remove("stored"); }); },
                   "«stored»"},
        BadContent{"MissingField",
                   [] {
                       return Edited([](QJsonObject& f) {
                           SetEntry(f, "fields", "Edit7", QJsonValue::Undefined);
                       });
                   },
                   "«Edit7»"},
        BadContent{"MissingResult",
                   [] {
                       return Edited([](QJsonObject& f) {
                           SetEntry(f, "results", "Label9", QJsonValue::Undefined);
                       });
                   },
                   "«Label9»"},
        BadContent{"MissingStored",
                   [] {
                       return Edited([](QJsonObject& f) {
                           SetEntry(f, "stored", "CapC4", QJsonValue::Undefined);
                       });
                   },
                   "«CapC4»"},
        BadContent{
            "FieldAsNumber",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "fields", "Edit1", 1.5); }); },
            "«Edit1»"},
        BadContent{"ResultAsNull",
                   [] {
                       return Edited([](QJsonObject& f) {
                           SetEntry(f, "results", "Label25", QJsonValue::Null);
                       });
                   },
                   "«Label25»"},
        BadContent{
            "StoredNotANumber",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "stored", "CapC4", "abc"); }); },
            "«CapC4»"},
        BadContent{
            "StoredEmpty",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "stored", "CapC4", ""); }); },
            "«CapC4»"},
        BadContent{
            "StoredOutOfRange",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "stored", "CapC4", "1e999"); }); },
            "«CapC4»"},
        BadContent{
            "StoredWithSpace",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "stored", "CapC4", " 1"); }); },
            "«CapC4»"},
        BadContent{"StoredWithNul",
                   [] {
                       return Edited([](QJsonObject& f) {
                           SetEntry(f, "stored", "CapC4", QStringLiteral("1") + QChar(0));
                       });
                   },
                   "«CapC4»"},
        // A JSON number would lose the sign of a zero: only the exact text is a stored value.
        BadContent{
            "StoredAsJsonNumber",
            [] { return Edited([](QJsonObject& f) { SetEntry(f, "stored", "CapC4", 1.5); }); },
            "«CapC4»"},
        BadContent{"InvalidUtf8", [] { return WithEdit1Bytes("\xC3\x28"); }, "UTF-8"},
        BadContent{"OverlongUtf8", [] { return WithEdit1Bytes("\xC0\xAF"); }, "UTF-8"},
        BadContent{"EncodedSurrogate", [] { return WithEdit1Bytes("\xED\xA0\x80"); }, "UTF-8"},
        BadContent{"InvalidUtf8InAnUnknownKey",
                   [] { return SampleReplaced("\"format\"", "\"\xFF\": 1, \"format\""); }}),
    [](const testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

// Files that differ from what this version writes only in what a later version or a person's
// editor may add: the same design is read from each.
struct AcceptedContent {
    const char* name;
    std::function<QByteArray()> bytes;
};

void PrintTo(const AcceptedContent& c, std::ostream* os) {
    *os << c.name;
}

class DesignFromJsonAccepts : public testing::TestWithParam<AcceptedContent> {};

TEST_P(DesignFromJsonAccepts, TheSameDesign) {
    const DesignReading reading = DesignFromJson(GetParam().bytes());
    ASSERT_TRUE(reading.design.has_value()) << Utf8(reading.problem);
    EXPECT_EQ(DesignDifference(SampleDesign(), *reading.design), "");
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DesignFromJsonAccepts,
    testing::Values(
        AcceptedContent{"UnknownTopLevelKeys",
                        [] {
                            return Edited([](QJsonObject& f) {
                                f["comment"] = "Контур на 80 м";
                                f["window"] = QJsonObject{{"x", 10}, {"y", 20}};
                            });
                        }},
        AcceptedContent{"UnknownKeysInSections",
                        [] {
                            return Edited([](QJsonObject& f) {
                                SetEntry(f, "fields", "Edit6", 1.5);
                                SetEntry(f, "results", "Label1", QJsonObject{{"a", true}});
                                // Not a number, but no value this version knows.
                                SetEntry(f, "stored", "FutureValue", "abc");
                            });
                        }},
        AcceptedContent{"Compact",
                        [] {
                            return QJsonDocument::fromJson(DesignToJson(SampleDesign()))
                                .toJson(QJsonDocument::Compact);
                        }},
        // As an editor on Windows may save it.
        AcceptedContent{"ByteOrderMark",
                        [] { return QByteArray("\xEF\xBB\xBF") + DesignToJson(SampleDesign()); }},
        AcceptedContent{"VersionAsOnePointZero",
                        [] { return SampleReplaced("\"version\": 1", "\"version\": 1.0e0"); }}),
    [](const testing::TestParamInfo<AcceptedContent>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace tunara
