#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tunara {

// The shortest decimal text that reads back as exactly the same double, its sign of zero
// included: "0.1", "-0", "6e+06". Design files keep stored values in this form.
std::string RoundTripText(double value);

// Reads a text that RoundTripText wrote: the whole text must be one finite number in C's plain
// format (no spaces, no leading "+", no hexadecimal, no "inf" or "nan").
std::optional<double> ReadRoundTripText(std::string_view text);

}  // namespace tunara
