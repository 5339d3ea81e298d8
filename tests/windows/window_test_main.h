#pragma once

#include <QObject>

// Each window test executable defines this: the test object that QTest runs under the real
// application object.
QObject* CreateWindowTest();

// Whether the windows run on Wayland. There the compositor alone decides where a window goes and
// which window is active and holds the keyboard focus: a client can only ask. Tests of either skip
// themselves there.
bool OnWayland();

#define SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS()                                               \
    do {                                                                                         \
        if (OnWayland())                                                                         \
            QSKIP("on Wayland the compositor decides which window is active and has the focus"); \
    } while (false)
