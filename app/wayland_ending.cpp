#include "app/wayland_ending.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

void EndAtOnceUnderWayland(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}
