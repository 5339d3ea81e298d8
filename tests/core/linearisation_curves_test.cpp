#include "calculators/linearisation_curves.h"

#include <gtest/gtest.h>

#include "calculators/linearisation.h"

namespace tunara {
namespace {

// The wiper's voltage worked out from the circuit itself: the lower part of the potentiometer
// (α Rпот) in parallel with the extra resistor, in series with the upper part ((1 − α) Rpot).
double DividerShare(double alpha, double pot, double extra) {
    const double lower = alpha * pot;
    const double loaded = lower * extra / (lower + extra);
    return loaded / (loaded + (1 - alpha) * pot);
}

TEST(LinearisationCurves, FollowTheDividerWithTheResistorsTheCalculatorGives) {
    for (const double pot : {100.0, 4.7, 1e6}) {
        const ExtraResistor range = ExtraResistorRange(pot);
        const plots::Figure figure = LinearisationFigure({pot, range.min, range.max});
        const plots::Panel& panel = figure.panels.at(0);
        ASSERT_EQ(panel.curves.size(), 3u);
        const double extras[] = {range.min, range.max};
        for (int c = 0; c < 2; ++c) {
            const plots::Curve& curve = panel.curves[c + 1];
            ASSERT_GE(curve.x.size(), 200u);
            for (std::size_t i = 1; i + 1 < curve.x.size(); ++i) {
                const double alpha = curve.x[i] / 100;
                ASSERT_NEAR(curve.y[i], DividerShare(alpha, pot, extras[c]), 1e-13)
                    << "R = " << extras[c] << ", α = " << alpha;
            }
            EXPECT_EQ(curve.y.front(), 0);
            EXPECT_EQ(curve.y.back(), 1);
        }
        EXPECT_EQ(panel.curves[0].y.at(100), 0.5);  // the plain potentiometer: U/Uупр = α
    }
}

TEST(LinearisationCurves, AreShownFromTheStartWithTheirCaptions) {
    const plots::Figure figure = LinearisationFigure({});
    const plots::Panel& panel = figure.panels.at(0);
    EXPECT_TRUE(panel.unusable.empty());
    const plots::Table& table = figure.tables.at(0);
    EXPECT_EQ(table.captions, (std::vector<std::string>{"α, %", "без резистора", "R = 0.12 Rпот",
                                                        "R = 0.15 Rпот"}));
    EXPECT_EQ(table.columns.at(0).front(), 0);
    EXPECT_EQ(table.columns.at(0).back(), 100);
}

}  // namespace
}  // namespace tunara
