// Under Arabic regional settings the decimal separator is U+066B, which is not one ASCII
// character: the program reads and shows numbers with the point instead.
#include <QLocale>
#include <QTest>

#include "app/application.h"
#include "calculators/unit4.h"
#include "numbers/number_text.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"

namespace {

class ArabicLocaleTest : public QObject {
    Q_OBJECT

  private slots:
    void separatorFallsBackToThePoint() {
        // The test runs under LC_ALL=ar_EG.UTF-8.
        QCOMPARE(QLocale::system().decimalPoint(), QString(QChar(0x066B)));
        tunara::SetDecimalSeparator(',');
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&Application::Instance(), &localeChange);
        QCOMPARE(tunara::DecimalSeparator(), '.');

        TForm4 window;
        window.show();
        WindowDriver driver(window);
        driver.Type("Edit1", QStringLiteral("0.5"));
        QCOMPARE(driver.Click("Button1").shown, false);
        QCOMPARE(driver.Text("Label13"), QStringLiteral("0.06...0.075"));

        const QString arabic = QStringLiteral("0\u066B5");
        driver.Type("Edit1", arabic);
        QCOMPARE(
            driver.Click("Button1").message,
            QLatin1Char('\'') + arabic + QStringLiteral("' is not a valid floating point value."));
        QCOMPARE(driver.Text("Label13"), QStringLiteral("0.06...0.075"));
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new ArabicLocaleTest;
}

#include "arabic_locale_test.moc"
