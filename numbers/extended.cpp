#include "numbers/extended.h"

#include "numbers/arithmetic_mode.h"
#include "numbers/failures.h"

namespace tunara::detail {

void RaiseArithmeticFault(ArithmeticFault fault) {
    if (CurrentArithmeticMode() == ArithmeticMode::Conversion)
        return;
    ResetArithmetic();
    switch (fault) {
        case ArithmeticFault::InvalidOp:
            throw EInvalidOp();
        case ArithmeticFault::ZeroDivide:
            throw EZeroDivide();
        case ArithmeticFault::Overflow:
            throw EOverflow();
    }
}

}  // namespace tunara::detail
