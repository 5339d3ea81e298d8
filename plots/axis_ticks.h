#pragma once

#include <string>
#include <vector>

#include "plots/figure.h"

// Where the ticks of a plot's axes fall and how their numbers read. No Qt.
namespace tunara::plots {

struct Tick {
    double value = 0;
    std::string text;  // with the decimal separator in force
};

// An axis as drawn: a linear one widened outwards to whole steps of 1, 2 or 5 times a power of
// ten, so that both ends carry a tick; a logarithmic one kept as given, with ticks at 1, 2 and 5
// times each power of ten inside it, at the powers of ten alone where those are more than the
// axis has room for (or at linear steps where that gives too few).
struct ScaledAxis {
    double from = 0;
    double to = 1;
    bool logarithmic = false;
    std::vector<Tick> ticks;
};

// At most `mostTicks` ticks on a linear axis, and a logarithmic one thinned to its powers of ten
// beyond it. An empty range is widened around its value.
ScaledAxis ScaleAxis(const Axis& axis, int mostTicks);

// The step of 1, 2 or 5 times a power of ten that cuts `span` into at most `most` parts.
double NiceStep(double span, int most);

// A number for a label, to `digits` significant digits with trailing zeros dropped, the decimal
// separator in force and "E" for a power of ten far from 1: "0,9277", "4109", "1,5E-12".
std::string ShortNumber(double value, int digits = 4);

}  // namespace tunara::plots
