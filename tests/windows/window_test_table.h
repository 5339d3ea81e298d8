#pragma once

#include <QObject>
#include <vector>

// One window test of the window_tests program: its name, as ctest gives it on the command line,
// and the function that makes its test object.
struct WindowTestEntry {
    const char* name;
    QObject* (*create)();
};

// Every window test linked in, in the order they were added (written by the build).
const std::vector<WindowTestEntry>& WindowTests();
