#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/application.h"
#include "app/wayland_ending.h"
#include "numbers/number_text.h"
#include "tests/windows/window_test_main.h"
#include "tests/windows/window_test_table.h"

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// window_tests NAME [QtTest and Qt options]: runs the window test NAME under the real
// application object.
int main(int argc, char** argv) {
    const auto& tests = WindowTests();
    const auto test = std::find_if(tests.begin(), tests.end(), [&](const WindowTestEntry& entry) {
        return argc > 1 && std::strcmp(entry.name, argv[1]) == 0;
    });
    if (test == tests.end()) {
        std::fprintf(stderr, "usage: %s NAME [options]; the window tests are:\n", argv[0]);
        for (const auto& entry : tests)
            std::fprintf(stderr, "  %s\n", entry.name);
        return 2;
    }
    // The name is ours: Qt and QtTest read the rest, the terminating null included.
    std::copy(argv + 2, argv + argc + 1, argv + 1);
    --argc;
    Application application(argc, argv);
    tunara::SetDecimalSeparator('.');
    std::unique_ptr<QObject> object(test->create());
    const int status = QTest::qExec(object.get(), argc, argv);
    object.reset();  // the test's own clean-up (its temporary folders) still runs
    EndAtOnceUnderWayland(status);
    return status;
}
