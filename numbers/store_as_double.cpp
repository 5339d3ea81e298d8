#include "numbers/arithmetic_mode.h"
#include "numbers/failures.h"
#include "numbers/number_text.h"

namespace tunara {

double StoreAsDouble(Extended value) {
    // One rounding, to nearest with ties to even; a magnitude of 2^1024 - 2^970 or more rounds to
    // infinity, which cannot be stored.
#ifdef TUNARA_SOFTWARE_EXTENDED
    const soft_float80::DoubleResult stored = soft_float80::ToDouble(value.bits_);
    if ((stored.conditions & soft_float80::kOverflow) != 0) [[unlikely]] {
        ResetArithmetic();
        throw EOverflow();
    }
    return stored.value;
#else
    const double stored = static_cast<double>(value.value_);
    if (__builtin_isinf(stored) && !__builtin_isinf(value.value_)) [[unlikely]] {
        ResetArithmetic();
        throw EOverflow();
    }
    return stored;
#endif
}

}  // namespace tunara
