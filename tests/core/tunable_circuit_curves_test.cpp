#include "calculators/tunable_circuit_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/tunable_circuit.h"

namespace tunara {
namespace {

using namespace tunable_circuit;

// A design as typed into the window: fн, fв (MHz), R, r (Ω), L (µH), Cв (pF).
struct Design {
    const char* name;
    double freqLowMHz, freqHighMHz, circuitResistance, lossResistance, coilUH, varactorMinPF;
};

void PrintTo(const Design& d, std::ostream* os) {
    *os << d.name;
}

// The stored values after Шаг 1 to Шаг 4, computed by the calculator's own steps; with
// `leastInductance` Шаг 3 takes the least inductance that Шаг 2 gave in place of the typed L.
TunableCircuitCurveInputs StepsOneToFour(const Design& d, bool leastInductance = false) {
    TunableCircuitCurveInputs in;
    in.FreqLowHz = FrequencyInHz(d.freqLowMHz);
    in.FreqHighHz = FrequencyInHz(d.freqHighMHz);
    in.CircuitResistance = d.circuitResistance;
    const double capOverlap = CapOverlap(FreqOverlap(in.FreqHighHz, in.FreqLowHz));
    in.LossResistance = d.lossResistance;
    const double leastHenries =
        CoilMinInductance(capOverlap, in.FreqHighHz, in.LossResistance, in.CircuitResistance);
    in.CoilInductanceUH = leastInductance ? leastHenries * 1e6 : d.coilUH;
    const double tunableCapMin =
        TunableCapMin(capOverlap, CircuitCapAtFreqHigh(in.CoilInductanceUH, in.FreqHighHz));
    in.VaractorCapMinPF = d.varactorMinPF;
    in.CapC3PF = CapC3PF(tunableCapMin, in.VaractorCapMinPF);
    in.CapC4 = CapC4(capOverlap, tunableCapMin, in.CapC3PF);
    in.VaractorCapMaxPF = VaractorCapMaxPF(tunableCapMin, in.VaractorCapMinPF, capOverlap);
    return in;
}

constexpr double kClose = 1e-9;  // relative: the curves are drawn in doubles

class TunableCircuitCurvesOf : public testing::TestWithParam<Design> {};

TEST_P(TunableCircuitCurvesOf, StartAtTheUpperBoundOfTheRange) {
    const TunableCircuitCurveInputs in = StepsOneToFour(GetParam());
    EXPECT_NEAR(TankFrequencyHz(in, in.VaractorCapMinPF), in.FreqHighHz, in.FreqHighHz * kClose);
}

TEST_P(TunableCircuitCurvesOf, GiveTheCircuitResistanceAtTheUpperBoundWithTheLeastInductance) {
    const TunableCircuitCurveInputs in = StepsOneToFour(GetParam(), true);
    EXPECT_NEAR(InputResistance(in, in.VaractorCapMinPF), in.CircuitResistance,
                in.CircuitResistance * kClose);
}

TEST_P(TunableCircuitCurvesOf, MarkTheVaractorCapacitanceThatTunesToTheLowerBound) {
    const TunableCircuitCurveInputs in = StepsOneToFour(GetParam());
    const std::optional<double> cap = VaractorCapAtFreqLowPF(in);
    ASSERT_TRUE(cap.has_value());
    EXPECT_NEAR(TankFrequencyHz(in, *cap), in.FreqLowHz, in.FreqLowHz * kClose);
    EXPECT_GE(*cap, in.VaractorCapMinPF);
    EXPECT_LE(*cap, in.VaractorCapMaxPF);
    const plots::Figure figure = TunableCircuitFigure(in);
    const plots::Panel& tuning = figure.panels.at(0);
    ASSERT_FALSE(tuning.marks.empty());
    EXPECT_EQ(tuning.marks[0].x, *cap);
    EXPECT_EQ(tuning.marks[0].y, in.FreqLowHz / 1e6);
}

TEST_P(TunableCircuitCurvesOf, TabulateTheWholeRangeEvenlyOnTheLogarithmicAxis) {
    const TunableCircuitCurveInputs in = StepsOneToFour(GetParam());
    const plots::Figure figure = TunableCircuitFigure(in);
    ASSERT_EQ(figure.tables.size(), 1u);
    const plots::Table& table = figure.tables[0];
    EXPECT_EQ(table.captions, (std::vector<std::string>{"Cв, пФ", "f, МГц", "Rвх, Ом"}));
    const std::vector<double>& caps = table.columns.at(0);
    ASSERT_GE(caps.size(), 200u);
    EXPECT_EQ(caps.front(), in.VaractorCapMinPF);
    EXPECT_EQ(caps.back(), in.VaractorCapMaxPF);
    const double ratio = caps[1] / caps[0];
    for (std::size_t i = 1; i < caps.size(); ++i)
        ASSERT_NEAR(caps[i] / caps[i - 1], ratio, ratio * 1e-9) << "row " << i;
    EXPECT_NEAR(table.columns[1].front(), in.FreqHighHz / 1e6, in.FreqHighHz / 1e6 * kClose);
    EXPECT_EQ(figure.panels.at(1).curves.at(0).y, table.columns[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, TunableCircuitCurvesOf,
    testing::Values(Design{"first_worked_example", 1, 2, 1000, 10, 10, 10},
                    Design{"second_worked_example_with_negative_C3", 1, 10, 50, 2, 100, 5},
                    Design{"forty_metres", 3.5, 7.2, 5000, 5, 4.7, 15},
                    Design{"medium_wave", 0.5, 1.6, 300, 3, 80, 20},
                    Design{"fm_broadcast", 88, 108, 75, 1, 0.1, 8},
                    Design{"long_wave", 0.15, 0.4, 2000, 20, 1000, 30}),
    [](const testing::TestParamInfo<Design>& info) { return std::string(info.param.name); });

// The first worked example types L = 10 µH, below the least inductance of 41.7 µH: the curves
// show what that gives, corrected in nothing.
TEST(TunableCircuitCurves, ShowPlainlyWhereTheFirstWorkedExampleFallsShort) {
    const TunableCircuitCurveInputs in = StepsOneToFour({"", 1, 2, 1000, 10, 10, 10});
    EXPECT_NEAR(TankFrequencyHz(in, in.VaractorCapMaxPF) / 1e6, 0.928, 0.001);
    EXPECT_NEAR(InputResistance(in, in.VaractorCapMinPF), 57.6, 0.1);
    const plots::Figure figure = TunableCircuitFigure(in);
    EXPECT_EQ(figure.panels.at(0).notes,
              std::vector<std::string>{"При наибольшей ёмкости варикапа f = 0.9277 МГц, ниже "
                                       "fн = 1 МГц."});
    EXPECT_EQ(figure.panels.at(1).rules.at(0).at, 1000);
    EXPECT_EQ(figure.panels.at(1).notes,
              std::vector<std::string>{"Предполагается: сопротивление потерь r одно и то же во "
                                       "всём диапазоне, добротность контура высока."});
}

struct Unusable {
    const char* name;
    void (*change)(TunableCircuitCurveInputs&);
    const char* sentence;
};

void PrintTo(const Unusable& u, std::ostream* os) {
    *os << u.name;
}

class TunableCircuitCurvesWith : public testing::TestWithParam<Unusable> {};

TEST_P(TunableCircuitCurvesWith, SayWhyAndDrawNoCurve) {
    TunableCircuitCurveInputs in = StepsOneToFour({"", 1, 2, 1000, 10, 10, 10});
    GetParam().change(in);
    const plots::Figure figure = TunableCircuitFigure(in);
    ASSERT_EQ(figure.panels.size(), 2u);
    for (const plots::Panel& panel : figure.panels) {
        EXPECT_EQ(panel.unusable, GetParam().sentence);
        EXPECT_TRUE(panel.curves.empty());
        EXPECT_TRUE(panel.marks.empty());
    }
    EXPECT_TRUE(figure.tables.at(0).columns.at(0).empty());
    EXPECT_EQ(figure.description, std::string("График не построен: ") + GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TunableCircuitCurvesWith,
    testing::Values(
        Unusable{"no_step_run", [](TunableCircuitCurveInputs& in) { in = {}; },
                 "Выполните шаги 1–4."},
        Unusable{"zero_inductance", [](TunableCircuitCurveInputs& in) { in.CoilInductanceUH = 0; },
                 "Индуктивность катушки L должна быть больше нуля: измените её и выполните шаги "
                 "3 и 4."},
        Unusable{"negative_inductance",
                 [](TunableCircuitCurveInputs& in) { in.CoilInductanceUH = -10; },
                 "Индуктивность катушки L должна быть больше нуля: измените её и выполните шаги "
                 "3 и 4."},
        Unusable{"zero_loss_resistance",
                 [](TunableCircuitCurveInputs& in) { in.LossResistance = 0; },
                 "Сопротивление потерь r должно быть больше нуля: измените его и выполните шаг "
                 "2."},
        Unusable{"zero_least_varactor_capacitance",
                 [](TunableCircuitCurveInputs& in) { in.VaractorCapMinPF = 0; },
                 "Ёмкость варикапа в шаге 4 должна быть больше нуля: её ось логарифмическая. "
                 "Измените её и выполните шаг 4."},
        Unusable{"negative_least_varactor_capacitance",
                 [](TunableCircuitCurveInputs& in) { in.VaractorCapMinPF = -5; },
                 "Ёмкость варикапа в шаге 4 должна быть больше нуля: её ось логарифмическая. "
                 "Измените её и выполните шаг 4."},
        Unusable{"greatest_below_least",
                 [](TunableCircuitCurveInputs& in) { in.VaractorCapMaxPF = 5; },
                 "Наибольшая ёмкость варикапа меньше наименьшей: выполните шаги 1, 3 и 4."},
        // Шаг 4 pressed before Шаг 3 leaves the greatest equal to the least.
        Unusable{"greatest_equal_to_least",
                 [](TunableCircuitCurveInputs& in) { in.VaractorCapMaxPF = in.VaractorCapMinPF; },
                 "Наибольшая ёмкость варикапа равна наименьшей: выполните шаг 3, затем шаг 4."},
        Unusable{"tank_capacitance_not_above_zero",
                 [](TunableCircuitCurveInputs& in) { in.CapC3PF = -in.VaractorCapMinPF; },
                 "Ёмкость контура при наименьшей ёмкости варикапа не больше нуля: выполните "
                 "шаги 3 и 4."},
        Unusable{"beyond_doubles",
                 [](TunableCircuitCurveInputs& in) { in.VaractorCapMaxPF = 1e308; },
                 "Значения слишком велики или малы, чтобы их нарисовать: измените их."}),
    [](const testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tunara
