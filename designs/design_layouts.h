#pragma once

#include <QString>
#include <span>

namespace tunara {

// What a design of each calculator holds: its fields, result labels and stored values, by name.
// The windows keep exactly these; a file must hold every one of them.
struct DesignLayout {
    const char* calculator;
    std::span<const char* const> fields;
    std::span<const char* const> results;
    std::span<const char* const> stored;
};

extern const DesignLayout kVaractorLayout;
extern const DesignLayout kTunableCircuitLayout;
extern const DesignLayout kLinearisationLayout;

// The layout of a calculator by its name in a file; null for a name this program does not know.
const DesignLayout* FindDesignLayout(const QString& calculator);

}  // namespace tunara
