// Any bytes, read as a design file: either no design and a problem for the error box, or a whole
// design of a calculator this program has, which saved again reads back as itself, every text
// and every stored bit.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "designs/design.h"
#include "designs/design_layouts.h"
#include "tests/designs/same_design.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tunara;
    // A copy, not raw data: Qt may take a QByteArray's bytes to end in a NUL.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DesignReading reading = DesignFromJson(bytes);
    FUZZ_CHECK(reading.design.has_value() == reading.problem.isEmpty());
    if (!reading.design)
        return 0;

    const Design& design = *reading.design;
    const DesignLayout* layout = FindDesignLayout(design.calculator);
    FUZZ_CHECK(layout != nullptr);
    FUZZ_CHECK(design.fields.size() == static_cast<qsizetype>(layout->fields.size()));
    FUZZ_CHECK(design.results.size() == static_cast<qsizetype>(layout->results.size()));
    FUZZ_CHECK(design.stored.size() == static_cast<qsizetype>(layout->stored.size()));

    const DesignReading again = DesignFromJson(DesignToJson(design));
    FUZZ_CHECK(again.design.has_value());
    FUZZ_CHECK(DesignDifference(design, *again.design).empty());
    return 0;
}
