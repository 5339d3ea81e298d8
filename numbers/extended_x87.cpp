#include "numbers/extended.h"

namespace tunara {
namespace {

bool IsFiniteValue(Extended x) {
    return (x.SignExponent() & 0x7FFF) != 0x7FFF;
}
bool IsNanValue(Extended x) {
    return !IsFiniteValue(x) && (x.Significand() << 1) != 0;
}

}  // namespace

void ExtendedFaults::CheckBinary(char operation, Extended a, Extended b, Extended result) {
    if (IsNanValue(a) || IsNanValue(b))
        return;  // a quiet NaN passes on silently
    if (IsNanValue(result))
        return detail::RaiseArithmeticFault(
            detail::ArithmeticFault::InvalidOp);  // 0 / 0, infinity - infinity, 0 * infinity
    if (!IsFiniteValue(a) || !IsFiniteValue(b))
        return;  // arithmetic on an infinity is exact
    if (operation == '/' && b == Extended())
        return detail::RaiseArithmeticFault(detail::ArithmeticFault::ZeroDivide);
    detail::RaiseArithmeticFault(detail::ArithmeticFault::Overflow);
}

void ExtendedFaults::CheckSqrt(Extended a, Extended result) {
    if (IsNanValue(result) && !IsNanValue(a))
        detail::RaiseArithmeticFault(detail::ArithmeticFault::InvalidOp);
}

}  // namespace tunara
