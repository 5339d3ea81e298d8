#include "widgets/font_configuration.h"

#ifdef __linux__

#include <dlfcn.h>

#include <thread>

namespace {

std::jthread& Reader() {
    static std::jthread reader;
    return reader;
}

}  // namespace

void StartReadingFontConfiguration() {
    // fontconfig comes in with Qt's own libraries, when Qt uses it at all; asked for by name, it
    // needs neither headers nor a link of the program's own, on any machine the program is
    // built for.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init == nullptr || Reader().joinable())
        return;
    Reader() = std::jthread([init] { init(); });
}

void FinishReadingFontConfiguration() {
    if (Reader().joinable())
        Reader().join();
}

#else

void StartReadingFontConfiguration() {}
void FinishReadingFontConfiguration() {}

#endif
