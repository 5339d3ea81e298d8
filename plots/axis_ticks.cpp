#include "plots/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "numbers/number_text.h"

namespace tunara::plots {
namespace {

// Enough digits to tell ticks `step` apart on an axis reaching `largest`: from the largest's
// first digit down to the step's.
int DigitsFor(double largest, double step) {
    if (!(step > 0) || !(largest > 0))
        return 4;
    const int digits =
        static_cast<int>(std::floor(std::log10(largest)) - std::floor(std::log10(step) + 1e-9)) + 1;
    return std::clamp(digits, 1, 15);
}

std::vector<Tick> LinearTicks(double from, double to, double step) {
    std::vector<Tick> ticks;
    const double first = std::ceil(from / step - 1e-9);
    const double last = std::floor(to / step + 1e-9);
    const int digits = DigitsFor(std::max(std::fabs(from), std::fabs(to)), step);
    for (double n = first; n <= last; ++n) {
        double value = n * step;
        if (std::fabs(value) < step * 1e-9)
            value = 0;  // no "-0" or "1E-17" where zero is meant
        ticks.push_back({value, ShortNumber(value, digits)});
    }
    return ticks;
}

std::vector<Tick> LogTicks(double from, double to) {
    std::vector<Tick> ticks;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    for (int power = static_cast<int>(std::floor(std::log10(low)));
         power <= static_cast<int>(std::ceil(std::log10(high))); ++power) {
        for (const double digit : {1.0, 2.0, 5.0}) {
            const double value = digit * std::pow(10.0, power);
            if (value >= low * (1 - 1e-9) && value <= high * (1 + 1e-9))
                ticks.push_back({value, ShortNumber(value, 1)});
        }
    }
    return ticks;
}

}  // namespace

double NiceStep(double span, int most) {
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double rough = span / std::max(most, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough * (1 - 1e-9))
            return factor * power;
    }
    return 10 * power;
}

ScaledAxis ScaleAxis(const Axis& axis, int mostTicks) {
    ScaledAxis scaled;
    scaled.logarithmic = axis.logarithmic;
    double from = std::min(axis.from, axis.to);
    double to = std::max(axis.from, axis.to);
    if (axis.logarithmic) {
        scaled.from = from;
        scaled.to = to;
        scaled.ticks = LogTicks(from, to);
        // Too many for the room: the powers of ten alone, where they are two or more.
        if (scaled.ticks.size() > static_cast<std::size_t>(std::max(mostTicks, 2))) {
            std::vector<Tick> decades;
            for (const Tick& tick : scaled.ticks) {
                const double power = std::log10(tick.value);
                if (std::fabs(power - std::round(power)) < 1e-9)
                    decades.push_back(tick);
            }
            if (decades.size() >= 2)
                scaled.ticks = decades;
        }
        if (scaled.ticks.size() < 2)
            scaled.ticks = LinearTicks(from, to, NiceStep(to - from, mostTicks));
        return scaled;
    }
    if (!(to > from)) {
        const double half = from != 0 ? std::fabs(from) / 10 : 1;
        from -= half;
        to += half;
    }
    // Widened to whole steps; the widening may call for a coarser step, found in a second round.
    double step = NiceStep(to - from, mostTicks);
    const double widened =
        std::ceil(to / step - 1e-9) * step - std::floor(from / step + 1e-9) * step;
    step = std::max(step, NiceStep(widened, mostTicks));
    scaled.from = std::floor(from / step + 1e-9) * step;
    scaled.to = std::ceil(to / step - 1e-9) * step;
    scaled.ticks = LinearTicks(scaled.from, scaled.to, step);
    return scaled;
}

std::string ShortNumber(double value, int digits) {
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : "?";
    digits = std::clamp(digits, 1, 17);
    // Rounded to its digits first; then written out in full between 0.0001 and 10^15, as the
    // display format does, and with a power of ten outside. <charconv> writes the same whatever
    // the C library's locale, which Qt sets from the system's.
    char buffer[400];
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(buffer, scientific.ptr, rounded);
    const char* e = std::find(buffer, scientific.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), scientific.ptr, exponent);
    const bool full = std::fabs(rounded) >= 1e-4 && std::fabs(rounded) < 1e15;
    std::string written;
    if (full) {
        const auto fixed =
            std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed,
                          std::max(0, digits - 1 - exponent));
        written.assign(buffer, fixed.ptr);
    } else {
        written.assign(static_cast<const char*>(buffer), e);
    }
    if (written.find('.') != std::string::npos) {
        while (written.back() == '0')
            written.pop_back();
        if (written.back() == '.')
            written.pop_back();
    }
    for (char& c : written) {
        if (c == '.')
            c = DecimalSeparator();
    }
    if (!full)
        written += "E" + std::to_string(exponent);
    return written;
}

}  // namespace tunara::plots
