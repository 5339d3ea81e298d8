#include "calculators/varactor_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/varactor.h"

namespace tunara {
namespace {

// The upper half as typed (U1, C1, U2, φ) and the lower (Umin, Umax, φ), with the results the
// calculator itself stores for them.
struct Design {
    const char* name;
    double u1, c1, u2, phi;
    double low, high, rangePhi;
};

void PrintTo(const Design& d, std::ostream* os) {
    *os << d.name;
}

VaractorValues Calculated(const Design& d) {
    VaractorValues in;
    in.BiasU1 = d.u1;
    in.CapacitanceAtU1 = d.c1;
    in.BiasU2 = d.u2;
    in.BarrierPotential = d.phi;
    in.CapacitanceAtU2 = CapacitanceAtBias(d.u1, d.c1, d.u2, d.phi);
    in.BiasLow = d.low;
    in.BiasHigh = d.high;
    in.RangeBarrierPotential = d.rangePhi;
    in.OverlapRatio = CapacitanceOverlap(d.low, d.high, d.rangePhi);
    return in;
}

constexpr double kClose = 1e-12;

class VaractorCurvesOf : public testing::TestWithParam<Design> {};

TEST_P(VaractorCurvesOf, PassThroughTheStoredPoints) {
    const VaractorValues in = Calculated(GetParam());
    EXPECT_NEAR(CapacitanceOnLaw(in, in.BiasU1), in.CapacitanceAtU1,
                std::fabs(in.CapacitanceAtU1) * kClose);
    EXPECT_NEAR(CapacitanceOnLaw(in, in.BiasU2), in.CapacitanceAtU2,
                std::fabs(in.CapacitanceAtU2) * kClose);
    const plots::Figure figure = VaractorFigure(in);
    const plots::Panel& upper = figure.panels.at(0);
    ASSERT_EQ(upper.marks.size(), 2u);
    EXPECT_EQ(upper.marks[0].x, in.BiasU1);
    EXPECT_EQ(upper.marks[0].y, in.CapacitanceAtU1);
    EXPECT_EQ(upper.marks[1].x, in.BiasU2);
    EXPECT_EQ(upper.marks[1].y, in.CapacitanceAtU2);
}

TEST_P(VaractorCurvesOf, SpanTheWidenedIntervalWithoutReachingMinusPhi) {
    const VaractorValues in = Calculated(GetParam());
    const plots::Figure figure = VaractorFigure(in);
    const plots::Table& table = figure.tables.at(0);
    EXPECT_EQ(table.captions, (std::vector<std::string>{"U, В", "C, пФ"}));
    const std::vector<double>& biases = table.columns.at(0);
    ASSERT_GE(biases.size(), 200u);
    const double low = std::min(in.BiasU1, in.BiasU2);
    const double high = std::max(in.BiasU1, in.BiasU2);
    EXPECT_LT(biases.front(), low);
    EXPECT_GT(biases.back(), high);
    // On the side of −φ where U1 lies, and never more than a quarter of the length beyond.
    const double side = in.BiasU1 + in.BarrierPotential;
    for (const double bias : biases)
        ASSERT_GT((bias + in.BarrierPotential) * side, 0) << bias;
    EXPECT_GE(biases.front(), low - (high - low) / 4);
    EXPECT_LE(biases.back(), high + (high - low) / 4);
}

TEST_P(VaractorCurvesOf, EndTheLowerCurveAtTheOverlapRatio) {
    const VaractorValues in = Calculated(GetParam());
    const plots::Figure figure = VaractorFigure(in);
    const plots::Table& table = figure.tables.at(1);
    EXPECT_EQ(table.captions, (std::vector<std::string>{"U, В", "C/C(Uмакс)"}));
    ASSERT_GE(table.columns.at(0).size(), 200u);
    // Over the interval in whichever order it was typed, the Umin end at K, the Umax end at 1.
    const bool ascending = in.BiasLow < in.BiasHigh;
    const double atLow = ascending ? table.columns[1].front() : table.columns[1].back();
    const double atHigh = ascending ? table.columns[1].back() : table.columns[1].front();
    EXPECT_EQ(ascending ? table.columns[0].front() : table.columns[0].back(), in.BiasLow);
    EXPECT_NEAR(atLow, in.OverlapRatio, in.OverlapRatio * kClose);
    EXPECT_EQ(atHigh, 1);
    EXPECT_EQ(figure.panels.at(1).marks.at(0).y, in.OverlapRatio);
}

INSTANTIATE_TEST_SUITE_P(Designs, VaractorCurvesOf,
                         testing::Values(Design{"rising_bias", 3, 10, 15, 1, 3, 15, 1},
                                         Design{"falling_bias", 15, 5, 3, 1, 0.5, 24.5, 0.5},
                                         Design{"near_minus_phi", 0.5, 100, 7.5, 0.5, 1, 24, 1},
                                         Design{"below_minus_phi", -3, 10, -15, -1, 4, 1, 0},
                                         Design{"silicon_at_zero_bias", 0, 47, 9, 0.7, 0, 9, 0.7}),
                         [](const testing::TestParamInfo<Design>& info) {
                             return std::string(info.param.name);
                         });

struct Unusable {
    const char* name;
    Design design;
    const char* upper;
    const char* lower;
};

void PrintTo(const Unusable& u, std::ostream* os) {
    *os << u.name;
}

class VaractorCurvesWith : public testing::TestWithParam<Unusable> {};

TEST_P(VaractorCurvesWith, SayWhyAndDrawNoCurve) {
    VaractorValues in;
    if (std::string(GetParam().name) != "nothing_calculated") {
        const Design& d = GetParam().design;
        // Stored as the clicks store them: the inputs even where the calculation then fails.
        in = {d.u1, d.u2, d.c1, 0, d.phi, d.low, d.high, d.rangePhi, 0};
    }
    const plots::Figure figure = VaractorFigure(in);
    const char* expected[] = {GetParam().upper, GetParam().lower};
    for (int half = 0; half < 2; ++half) {
        const plots::Panel& panel = figure.panels.at(half);
        EXPECT_EQ(panel.unusable, expected[half]) << "half " << half;
        if (!panel.unusable.empty()) {
            EXPECT_TRUE(panel.curves.empty());
            EXPECT_TRUE(figure.tables.at(half).columns.at(0).empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, VaractorCurvesWith,
    testing::Values(
        Unusable{"nothing_calculated",
                 {},
                 "Введите U1, C1, U2 и φ и нажмите «Расчёт» в верхней части окна.",
                 "Введите низшее и высшее напряжения и φ и нажмите «Расчёт» в нижней части "
                 "окна."},
        Unusable{"either_side_of_minus_phi",
                 {"", -3, 10, 3, 1, -3, 3, 1},
                 "Закон C(U) здесь не действует: U1 и U2 лежат не по одну сторону от −φ = -1 В. "
                 "Измените U1, U2 или φ.",
                 "Закон C(U) здесь не действует: низшее и высшее напряжения лежат не по одну "
                 "сторону от −φ = -1 В. Измените их или φ."},
        Unusable{"on_minus_phi",
                 {"", -1, 10, 3, 1, 3, -1, 1},
                 "Закон C(U) здесь не действует: U1 и U2 лежат не по одну сторону от −φ = -1 В. "
                 "Измените U1, U2 или φ.",
                 "Закон C(U) здесь не действует: низшее и высшее напряжения лежат не по одну "
                 "сторону от −φ = -1 В. Измените их или φ."},
        Unusable{"equal_voltages",
                 {"", 2, 10, 2, 0.6, 5, 5, 0.6},
                 "U1 и U2 равны: введите разные напряжения, чтобы построить кривую.",
                 "Низшее и высшее напряжения равны: введите разные, чтобы построить кривую."},
        Unusable{"beyond_doubles",
                 {"", 1e308, 10, 1.7e308, 0, 3, 15, 1},
                 "Значения слишком велики или малы, чтобы их нарисовать: измените их.",
                 ""}),
    [](const testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tunara
