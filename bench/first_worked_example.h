#pragma once

// The tunable-circuit window with the first worked example typed in and its four steps clicked,
// as a user would: the state the report and plot benchmarks measure.

#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "calculators/unit3.h"

inline void RunFirstWorkedExample(TForm3& window) {
    for (const auto& [field, text] : {std::pair{"Edit1", "1"},
                                      {"Edit2", "2"},
                                      {"Edit3", "1000"},
                                      {"Edit4", "10"},
                                      {"Edit5", "10"},
                                      {"Edit7", "10"}})
        window.findChild<QLineEdit*>(QLatin1String(field))->setText(QLatin1String(text));
    // Clicked, not called: a completed click also redraws the window's plot.
    for (const char* step : {"Button1", "Button2", "Button3", "Button4"})
        window.findChild<QPushButton*>(QLatin1String(step))->click();
}
