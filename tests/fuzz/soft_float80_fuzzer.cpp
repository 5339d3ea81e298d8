// The software extended arithmetic against the processor on arbitrary operand bits: one byte
// picks the operation, ten bytes each give the operands (significand, then sign and exponent).
// Result bits and the conditions raised must agree, for every encoding the x87 knows.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/x87_reference.h"

namespace {

using tunara::soft_float80::Float80;

Float80 Operand(const std::uint8_t* bytes) {
    Float80 value;
    std::memcpy(&value.significand, bytes, 8);
    std::memcpy(&value.signExponent, bytes + 8, 2);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != 21)
        return -1;  // not an operation: kept out of the corpus
    using tunara::x87_reference::Operation;
    const auto operation = static_cast<Operation>(data[0] % tunara::x87_reference::kOperationCount);
    if (const auto difference =
            tunara::x87_reference::Compare(operation, Operand(data + 1), Operand(data + 11))) {
        std::fprintf(stderr, "%s\n", difference->c_str());
        FUZZ_CHECK(!"the software arithmetic differs from the processor");
    }
    return 0;
}
