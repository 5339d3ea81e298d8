#include "numbers/arithmetic_mode.h"

#include <cfenv>

namespace tunara {
namespace {
thread_local ArithmeticMode mode = ArithmeticMode::Normal;
}

ArithmeticMode CurrentArithmeticMode() { return mode; }

void ResetArithmetic() {
    // The default environment is 64-bit x87 precision, rounding to nearest, every processor
    // exception masked and no status pending: faults are detected by the operations themselves.
    std::fesetenv(FE_DFL_ENV);
    mode = ArithmeticMode::Normal;
}

ConversionModeScope::ConversionModeScope() : previous_(mode) { mode = ArithmeticMode::Conversion; }

ConversionModeScope::~ConversionModeScope() { mode = previous_; }

}  // namespace tunara
