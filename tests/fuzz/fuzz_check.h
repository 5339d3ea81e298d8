#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken property ends the run at once with a message, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                     \
    do {                                                          \
        if (!(condition))                                         \
            ::tunara::fuzz::Fail(#condition, __FILE__, __LINE__); \
    } while (false)

namespace tunara::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

// What the display format may write: at most 23 characters of a sign, digits, one separator,
// the exponent letter and its sign, or the words for values that are not finite.
inline bool IsDisplayText(std::string_view text, char separator) {
    if (text == "INF" || text == "-INF" || text == "NAN")
        return true;
    if (text.empty() || text.size() > 23)
        return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (digits() == 0)
        return false;
    if (i < text.size() && text[i] == separator) {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && text[i] == '-')
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

}  // namespace tunara::fuzz
