#include "app/text_rendering_under_wine.h"

#ifdef _WIN32

#include <windows.h>

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QtGlobal>
#include <cstring>

namespace {

bool freeTypeChosen = false;

// wine_get_version is how wine tells programs it is there; Windows' ntdll has no such export,
// so on Windows the lookup simply fails.
bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Qt takes its options with one dash or two.
bool NamesAPlatform(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

}  // namespace

void PreferFreeTypeTextUnderWine(int argc, char** argv) {
    if (!RunningUnderWine() || NamesAPlatform(argc, argv) ||
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
    freeTypeChosen = true;
}

void HintTextVerticallyUnderWine() {
    if (!freeTypeChosen)
        return;
    // The windows' fonts name a family and a size only, so they take this from the application.
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
}

#else

void PreferFreeTypeTextUnderWine(int, char**) {}
void HintTextVerticallyUnderWine() {}

#endif
