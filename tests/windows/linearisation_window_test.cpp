#include <QApplication>
#include <QTest>
#include <memory>

#include "calculators/unit4.h"
#include "numbers/number_text.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"

namespace {

using Stored = TForm4::StoredValues;

class LinearisationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm4> form_;

    WindowDriver Fresh() {
        form_ = std::make_unique<TForm4>();
        form_->show();
        return WindowDriver(*form_);
    }

  private slots:
    void cleanup() {
        form_.reset();
        tunara::SetDecimalSeparator('.');
    }

    void rangeOfTheExtraResistor_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        const struct {
            const char* resistance;
            double stored;
            const char* shown;
        } rows[] = {
            {"100", 100, "12...15"},       {"10", 10, "1,2...1,5"}, {"50", 50, "6...7,5"},
            {"4,7", 4.7, "0,564...0,705"}, {"1", 1, "0,12...0,15"}, {"0", 0, "0...0"},
            {"-10", -10, "-1,2...-1,5"},
        };
        for (const char separator : {',', '.'}) {
            for (const auto& row : rows) {
                QTest::addRow("%s, separator %c", row.resistance, separator)
                    << separator << Under(separator, row.resistance) << row.stored
                    << Under(separator, row.shown);
            }
        }
    }

    // Each row is clicked twice: the same text gives the same label.
    void rangeOfTheExtraResistor() {
        QFETCH(char, separator);
        QFETCH(QString, resistance);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        tunara::SetDecimalSeparator(separator);
        WindowDriver window = Fresh();
        QCOMPARE(window.Text("Label13"), QString());
        window.Type("Edit1", resistance);
        for (int click = 0; click < 2; ++click) {
            QCOMPARE(window.Click("Button1").shown, false);
            QCOMPARE(window.Text("Label13"), shown);
            QCOMPARE(form_->Stored().PotResistance, stored);
        }
    }

    // Each failing click follows a successful one, so the range it must keep is known.
    void failedClickChangesNothing_data() {
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<QString>("message");
        QTest::addRow("empty field") << ""
                                     << "'' is not a valid floating point value.";
        QTest::addRow("beyond double range is an overflow") << "1e400"
                                                            << "Floating point overflow.";
        QTest::addRow("beyond extended range") << "2E4932"
                                               << "'2E4932' is not a valid floating point value.";
        QTest::addRow("comma under point separator")
            << "4,7"
            << "'4,7' is not a valid floating point value.";
    }

    void failedClickChangesNothing() {
        QFETCH(QString, resistance);
        QFETCH(QString, message);
        WindowDriver window = Fresh();
        window.Type("Edit1", QStringLiteral("10"));
        window.Click("Button1");
        const Stored before = form_->Stored();
        QCOMPARE(before.PotResistance, 10.0);

        window.Type("Edit1", resistance);
        const ErrorBoxSeen box = window.Click("Button1");
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(form_->Stored(), before);
        QCOMPARE(window.Text("Label13"), QStringLiteral("1.2...1.5"));
        QCOMPARE(window.FieldText("Edit1"), resistance);

        // The next click runs from the start.
        window.Type("Edit1", QStringLiteral("50"));
        QCOMPARE(window.Click("Button1").shown, false);
        QCOMPARE(window.Text("Label13"), QStringLiteral("6...7.5"));
        QCOMPARE(form_->Stored().PotResistance, 50.0);
    }

    void enterAndEscapeInTheFieldStartNoCalculation() {
        WindowDriver window = Fresh();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        auto* edit = window.Find<QLineEdit>("Edit1");
        edit->setFocus();
        window.Type("Edit1", QStringLiteral("10"));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(edit, key);
        QCOMPARE(window.Text("Label13"), QString());
        QCOMPARE(form_->Stored(), Stored{});
        QVERIFY(form_->isVisible());
    }

    void tabOrderIsEdit1ThenButton1() {
        WindowDriver window = Fresh();
        QCOMPARE(TabOrder(window.Find<QLineEdit>("Edit1")), (QStringList{"Edit1", "Button1"}));
    }

    void windowHasItsCaption() {
        Fresh();
        QCOMPARE(form_->windowTitle(),
                 QStringLiteral("Линеаризация настройки контура с варикапами"));
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new LinearisationWindowTest;
}

#include "linearisation_window_test.moc"
