// A design saved under one decimal separator and opened under the other: each number keeps its
// characters with the separator swapped, every other text stays exactly as it was, and the
// stored values are not touched.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <string>

#include "designs/separator_swap.h"
#include "tests/designs/same_design.h"

namespace tunara {
namespace {

struct Swap {
    const char* name;
    const char* text;
    char written;
    char shown;
    const char* expected;
};

void PrintTo(const Swap& c, std::ostream* os) {
    *os << c.name;
}

class FieldTextUnderTest : public testing::TestWithParam<Swap> {};

TEST_P(FieldTextUnderTest, SwapsTheSeparatorOfANumberOnly) {
    const Swap& c = GetParam();
    EXPECT_EQ(
        FieldTextUnder(QString::fromUtf8(c.text), QChar(c.written), QChar(c.shown)).toStdString(),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTextUnderTest,
    testing::Values(Swap{"CommaToPoint", "1,5", ',', '.', "1.5"},
                    Swap{"PointToComma", "0.6", '.', ',', "0,6"},
                    // Spaces, a sign and an exponent are part of a typed number.
                    Swap{"WholeTypedForm", "  -1,5E-3 ", ',', '.', "  -1.5E-3 "},
                    Swap{"LeadingSeparator", ",5", ',', '.', ".5"},
                    Swap{"TrailingSeparator", "1,", ',', '.', "1."},
                    Swap{"WithoutSeparator", "47", ',', '.', "47"},
                    // Not numbers under the separator they were typed with: kept as typed, and
                    // the next click fails on them as it would have on the saving machine.
                    Swap{"NumberOfTheOtherSeparator", "1.5", ',', '.', "1.5"},
                    Swap{"TextWithUnit", "1,5 пФ", ',', '.', "1,5 пФ"},
                    Swap{"TwoSeparators", "1,5,6", ',', '.', "1,5,6"},
                    Swap{"Words", "десять, или 10", ',', '.', "десять, или 10"},
                    Swap{"Empty", "", ',', '.', ""}, Swap{"SameSeparator", "1,5", ',', ',', "1,5"}),
    [](const testing::TestParamInfo<Swap>& info) { return std::string(info.param.name); });

class ResultTextUnderTest : public testing::TestWithParam<Swap> {};

TEST_P(ResultTextUnderTest, SwapsTheSeparatorOfEachNumber) {
    const Swap& c = GetParam();
    EXPECT_EQ(
        ResultTextUnder(QString::fromUtf8(c.text), QChar(c.written), QChar(c.shown)).toStdString(),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ResultTextUnderTest,
    testing::Values(Swap{"CommaToPoint", "49,5260556543649", ',', '.', "49.5260556543649"},
                    Swap{"PointToComma", "633.257397764611", '.', ',', "633,257397764611"},
                    Swap{"Scientific", "-1,5E-12", ',', '.', "-1.5E-12"},
                    Swap{"Integer", "5", ',', '.', "5"}, Swap{"Empty", "", '.', ',', ""},
                    // The linearisation's range: only its numbers change, never the "...".
                    Swap{"RangeOfIntegers", "12...15", '.', ',', "12...15"},
                    Swap{"RangeToComma", "12.5...15.25", '.', ',', "12,5...15,25"},
                    Swap{"RangeToPoint", "0,12...0,15", ',', '.', "0.12...0.15"},
                    Swap{"RangeOneFraction", "12...15.5", '.', ',', "12...15,5"}),
    [](const testing::TestParamInfo<Swap>& info) { return std::string(info.param.name); });

Design Sample(const QString& separator) {
    Design design;
    design.calculator = QStringLiteral("linearisation");
    design.decimalSeparator = separator;
    design.fields[QStringLiteral("PotResistance")] = QStringLiteral("100,5");
    design.results[QStringLiteral("ExtraResistorRange")] = QStringLiteral("12,06...15,075");
    design.stored[QStringLiteral("PotResistance")] = 100.5;
    design.stored[QStringLiteral("ExtraResistorMin")] = -0.0;
    design.stored[QStringLiteral("ExtraResistorMax")] = std::nextafter(15.075, 16.0);
    return design;
}

TEST(DesignUnder, SwapsTextsKeepsStoredBitsAndRecordsTheSeparator) {
    const Design under = DesignUnder(Sample(QStringLiteral(",")), QChar(u'.'));
    Design expected = Sample(QStringLiteral("."));
    expected.fields[QStringLiteral("PotResistance")] = QStringLiteral("100.5");
    expected.results[QStringLiteral("ExtraResistorRange")] = QStringLiteral("12.06...15.075");
    EXPECT_EQ(DesignDifference(expected, under), "");
}

// A version 1 design records no separator: it opens exactly as it was, in either session.
TEST(DesignUnder, LeavesAVersion1DesignAsItIs) {
    const Design version1 = Sample(QString());
    EXPECT_EQ(DesignDifference(version1, DesignUnder(version1, QChar(u'.'))), "");
    EXPECT_EQ(DesignDifference(version1, DesignUnder(version1, QChar(u','))), "");
}

}  // namespace
}  // namespace tunara
