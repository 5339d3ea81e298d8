#include "numbers/extended.h"

namespace tunara {
namespace {

bool IsNaN(Extended x) {
    return (x.SignExponent() & 0x7FFF) == 0x7FFF && (x.Significand() << 1) != 0;
}

}  // namespace

void Extended::RaiseConditions(std::uint8_t conditions, Extended a, Extended b) {
    using detail::ArithmeticFault;
    if (IsNaN(a) || IsNaN(b))
        return;  // a NaN passes on silently, a signalling one too
    if ((conditions & soft_float80::kInvalid) != 0)
        return detail::RaiseArithmeticFault(ArithmeticFault::InvalidOp);
    if ((conditions & soft_float80::kZeroDivide) != 0)
        return detail::RaiseArithmeticFault(ArithmeticFault::ZeroDivide);
    if ((conditions & soft_float80::kOverflow) != 0)
        detail::RaiseArithmeticFault(ArithmeticFault::Overflow);
}

}  // namespace tunara
