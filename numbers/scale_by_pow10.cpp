/*
 * Scales an extended value by 10^n through the three power tables, splitting |n| into a part below
 * 32, a count of 32s below 16 and a count of 512s.
 */
#include "numbers/number_text.h"
#include "numbers/powers_of_ten.h"

namespace tunara {

Extended ScaleByPow10(Extended value, int n) {
    using namespace powers_of_ten;
    if (n == 0)
        return value;
    if (n >= 5120)
        return Extended::FromBits(0x7FFF, 0x8000000000000000);  // +infinity
    if (n <= -5120)
        return Extended();

    // |n| = a + 32·b + 512·c; one rounding after each table step, in this order.
    const unsigned magnitude = n > 0 ? static_cast<unsigned>(n) : static_cast<unsigned>(-n);
    // For n = 600: a = 24, b = 18 % 16 = 2, c = 1, and 24 + 64 + 512 = 600.
    const unsigned a = magnitude % 32;
    const unsigned b = magnitude / 32 % 16;
    const unsigned c = magnitude / 512;
    if (n > 0) {
        // When a is 0 this step uses P0[0], which is exactly 1.
        value = value * P0[a];
        if (b != 0)
            value = value * P1[b];
        if (c != 0)
            value = value * P2[c];
    } else {
        value = value / P0[a];
        if (b != 0)
            value = value / P1[b];
        if (c != 0)
            value = value / P2[c];
    }
    return value;
}

}  // namespace tunara
