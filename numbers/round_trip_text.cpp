#include "numbers/round_trip_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tunara {

std::string RoundTripText(double value) {
    char buffer[32];  // the longest shortest form, "-2.2250738585072014e-308", needs 24
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::optional<double> ReadRoundTripText(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // Out of range is a failure too: "1e999" is no double that RoundTripText could have written.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tunara
