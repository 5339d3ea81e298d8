#include "app/text_rendering_under_wine.h"

#ifdef _WIN32

#include <windows.h>

#include <QByteArray>
#include <QtGlobal>

namespace {

// wine_get_version is how wine tells programs it is there; Windows' ntdll has no such export,
// so on Windows the lookup simply fails.
bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

void PreferFreeTypeTextUnderWine() {
    // A -platform option on the command line still overrides this.
    if (RunningUnderWine() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
}

#else

void PreferFreeTypeTextUnderWine() {}

#endif
