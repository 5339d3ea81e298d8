#pragma once

namespace tunara {

// The normal mode raises a fault at the operation that causes it; the conversion mode, in force
// only while a text is read, lets every condition pass silently (an overflow then shows as an
// infinite result, which the reader turns into a conversion failure).
enum class ArithmeticMode { Normal, Conversion };

namespace detail {
inline thread_local ArithmeticMode arithmeticMode = ArithmeticMode::Normal;
}

inline ArithmeticMode CurrentArithmeticMode() {
    return detail::arithmeticMode;
}

// Clears pending floating-point status, puts the processor into 64-bit precision with rounding to
// nearest and sets the normal mode. Run at start, after windows are created (system code may have
// changed the control word) and before a fault is reported.
void ResetArithmetic();

// Notes the mode in force, sets the conversion mode, and sets the noted mode again on the way
// out, whether or not the text was a number.
class ConversionModeScope {
  public:
    ConversionModeScope() : previous_(detail::arithmeticMode) {
        detail::arithmeticMode = ArithmeticMode::Conversion;
    }
    ~ConversionModeScope() { detail::arithmeticMode = previous_; }
    ConversionModeScope(const ConversionModeScope&) = delete;
    ConversionModeScope& operator=(const ConversionModeScope&) = delete;

  private:
    ArithmeticMode previous_;
};

}  // namespace tunara
