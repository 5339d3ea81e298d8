#include "numbers/arithmetic_mode.h"

#include <cfenv>

namespace tunara {
void ResetArithmetic() {
    // The default environment is 64-bit x87 precision, rounding to nearest, every processor
    // exception masked and no status pending: faults are detected by the operations themselves.
    // The software backend needs none of it, but the doubles around it keep the same rounding.
    std::fesetenv(FE_DFL_ENV);
    detail::arithmeticMode = ArithmeticMode::Normal;
}

}  // namespace tunara
