#include <QGuiApplication>
#include <QTest>
#include <memory>

#include "app/application.h"
#include "numbers/number_text.h"
#include "tests/windows/window_test_main.h"

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int main(int argc, char** argv) {
    Application application(argc, argv);
    tunara::SetDecimalSeparator('.');
    std::unique_ptr<QObject> test(CreateWindowTest());
    return QTest::qExec(test.get(), argc, argv);
}
