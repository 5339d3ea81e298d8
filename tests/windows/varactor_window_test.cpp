#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "calculators/unit2.h"
#include "numbers/number_text.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"

namespace {

using Stored = TForm2::StoredValues;

// A row of a calculation table, written with ',' as the separator.
struct CalculationRow {
    const char* name;
    QStringList inputs;
    const char* shown;
};

// Adds each row twice, once under each separator, with its texts written accordingly.
void AddRowsUnderBothSeparators(std::initializer_list<CalculationRow> rows) {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("shown");
    for (const char separator : {',', '.'}) {
        for (const CalculationRow& row : rows) {
            QStringList inputs;
            for (const QString& text : row.inputs)
                inputs << Under(separator, text);
            QTest::addRow("%s, separator %c", row.name, separator)
                << separator << inputs << Under(separator, row.shown);
        }
    }
}

class VaractorWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm2> form_;

    WindowDriver Fresh() {
        form_ = std::make_unique<TForm2>();
        form_->show();
        return WindowDriver(*form_);
    }

    void FillUpperHalf(WindowDriver& window, const QStringList& texts) {
        const char* fields[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        for (int i = 0; i < 4; ++i)
            window.Type(fields[i], texts.value(i));
    }

    void FillLowerHalf(WindowDriver& window, const QStringList& texts) {
        const char* fields[] = {"Edit5", "Edit6", "Edit7"};
        for (int i = 0; i < 3; ++i)
            window.Type(fields[i], texts.value(i));
    }

  private slots:
    void cleanup() {
        form_.reset();
        tunara::SetDecimalSeparator('.');
    }

    void capacitanceAtSecondBias_data() {
        // U1, C1, U2, φ
        AddRowsUnderBothSeparators({
            {"lower bias to higher", {"3", "10", "15", "1"}, "5"},
            {"higher bias to lower", {"15", "5", "3", "1"}, "10"},
            {"fractions", {"0,5", "100", "7,5", "0,5"}, "35,3553390593274"},
            {"all negative", {"-3", "10", "-15", "-1"}, "5"},
            {"zero numerator", {"-1", "10", "3", "1"}, "0"},
            {"same bias keeps C1", {"2", "10", "2", "0,6"}, "10"},
            {"sums beyond double range", {"1e308", "10", "1e308", "1e308"}, "10"},
            {"product below double range is zero", {"1e-300", "1e-300", "1e300", "0"}, "0"},
        });
    }

    void capacitanceAtSecondBias() {
        QFETCH(char, separator);
        QFETCH(QStringList, inputs);
        QFETCH(QString, shown);
        tunara::SetDecimalSeparator(separator);
        WindowDriver window = Fresh();
        FillUpperHalf(window, inputs);
        QCOMPARE(window.Click("Button1").shown, false);
        QCOMPARE(window.Text("Label6"), shown);
        QCOMPARE(window.Text("Label17"), QString());
    }

    void overlapRatio_data() {
        // Umin, Umax, φ
        AddRowsUnderBothSeparators({
            {"ratio 2", {"3", "15", "1"}, "2"},
            {"ratio 5", {"0,5", "24,5", "0,5"}, "5"},
            {"irrational", {"1", "24", "1"}, "3,53553390593274"},
            {"inverted interval", {"4", "1", "0"}, "0,5"},
        });
    }

    void overlapRatio() {
        QFETCH(char, separator);
        QFETCH(QStringList, inputs);
        QFETCH(QString, shown);
        tunara::SetDecimalSeparator(separator);
        WindowDriver window = Fresh();
        FillLowerHalf(window, inputs);
        QCOMPARE(window.Click("Button2").shown, false);
        QCOMPARE(window.Text("Label17"), shown);
        QCOMPARE(window.Text("Label6"), QString());
    }

    // Each failing click follows a successful one (3, 10, 15, 1 → C2 = 5), so that what the
    // failure changed and what it kept can both be seen.
    void capacitanceFailures_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<double>>("storedAfter");  // U1, C1, U2, φ, C2
        QTest::addRow("division by zero")
            << QStringList{"1", "10", "-1", "1"} << "Floating point division by zero."
            << QList<double>{1, 10, -1, 1, 5};
        QTest::addRow("zero divided by zero")
            << QStringList{"-1", "7", "-1", "1"} << "Invalid floating point operation."
            << QList<double>{-1, 7, -1, 1, 5};
        QTest::addRow("root of a negative ratio")
            << QStringList{"-3", "10", "3", "1"} << "Invalid floating point operation."
            << QList<double>{-3, 10, 3, 1, 5};
        QTest::addRow("C2 beyond double range")
            << QStringList{"1e300", "1e300", "0", "1"} << "Floating point overflow."
            << QList<double>{1e300, 1e300, 0, 1, 5};
        QTest::addRow("U1 beyond double range is an overflow, not a conversion failure")
            << QStringList{"1e400", "20", "30", "2"} << "Floating point overflow."
            << QList<double>{3, 10, 15, 1, 5};
        QTest::addRow("U1 beyond extended range")
            << QStringList{"2E4932", "20", "30", "2"}
            << "'2E4932' is not a valid floating point value." << QList<double>{3, 10, 15, 1, 5};
        QTest::addRow("empty U2 after two good fields")
            << QStringList{"1", "2", "", "4"} << "'' is not a valid floating point value."
            << QList<double>{1, 2, 15, 1, 5};
        QTest::addRow("spaces only in φ")
            << QStringList{"1", "2", "3", "   "} << "'   ' is not a valid floating point value."
            << QList<double>{1, 2, 3, 1, 5};
        QTest::addRow("comma under point separator")
            << QStringList{"3,75", "2", "3", "4"} << "'3,75' is not a valid floating point value."
            << QList<double>{3, 10, 15, 1, 5};
        QTest::addRow("markup stays plain text")
            << QStringList{"<b>x</b>", "2", "3", "4"}
            << "'<b>x</b>' is not a valid floating point value." << QList<double>{3, 10, 15, 1, 5};
        QTest::addRow("other alphabets and percent signs quoted unchanged")
            << QStringList{"пять %s %d", "2", "3", "4"}
            << "'пять %s %d' is not a valid floating point value."
            << QList<double>{3, 10, 15, 1, 5};
    }

    void capacitanceFailures() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QList<double>, storedAfter);
        WindowDriver window = Fresh();
        FillUpperHalf(window, {"3", "10", "15", "1"});
        window.Click("Button1");
        FillLowerHalf(window, {"3", "15", "1"});
        window.Click("Button2");
        const Stored lowerHalfBefore = form_->Stored();

        FillUpperHalf(window, inputs);
        const ErrorBoxSeen box = window.Click("Button1");
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Tunara+"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(box.buttons, 1);

        const Stored& stored = form_->Stored();
        const QList<double> actual{stored.BiasU1, stored.CapacitanceAtU1, stored.BiasU2,
                                   stored.BarrierPotential, stored.CapacitanceAtU2};
        QCOMPARE(actual, storedAfter);
        QCOMPARE(window.Text("Label6"), QStringLiteral("5"));
        // The other half is untouched.
        QCOMPARE(stored.BiasLow, lowerHalfBefore.BiasLow);
        QCOMPARE(stored.OverlapRatio, lowerHalfBefore.OverlapRatio);
        QCOMPARE(window.Text("Label17"), QStringLiteral("2"));

        // The window stays usable: the next click computes from the start.
        FillUpperHalf(window, {"15", "5", "3", "1"});
        QCOMPARE(window.Click("Button1").shown, false);
        QCOMPARE(window.Text("Label6"), QStringLiteral("10"));
    }

    void overlapFailures_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<double>>("storedAfter");  // Umin, Umax, φ, K
        QTest::addRow("division by zero")
            << QStringList{"0", "4", "0"} << "Floating point division by zero."
            << QList<double>{0, 4, 0, 2};
        QTest::addRow("zero divided by zero")
            << QStringList{"-1", "-1", "1"} << "Invalid floating point operation."
            << QList<double>{-1, -1, 1, 2};
        QTest::addRow("root of a negative ratio")
            << QStringList{"1", "-5", "0"} << "Invalid floating point operation."
            << QList<double>{1, -5, 0, 2};
        QTest::addRow("K beyond double range")
            << QStringList{"4.94065645841247E-324", "1e308", "0"} << "Floating point overflow."
            << QList<double>{4.94065645841247E-324, 1e308, 0, 2};
        QTest::addRow("empty φ after two good fields")
            << QStringList{"7", "8", ""} << "'' is not a valid floating point value."
            << QList<double>{7, 8, 1, 2};
    }

    void overlapFailures() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QList<double>, storedAfter);
        WindowDriver window = Fresh();
        FillLowerHalf(window, {"3", "15", "1"});
        window.Click("Button2");

        FillLowerHalf(window, inputs);
        const ErrorBoxSeen box = window.Click("Button2");
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        const Stored& stored = form_->Stored();
        const QList<double> actual{stored.BiasLow, stored.BiasHigh, stored.RangeBarrierPotential,
                                   stored.OverlapRatio};
        QCOMPARE(actual, storedAfter);
        QCOMPARE(window.Text("Label17"), QStringLiteral("2"));
        QCOMPARE(form_->Stored().BiasU1, 0.0);
        QCOMPARE(window.Text("Label6"), QString());
    }

    void eachHalfReadsOnlyItsOwnFields() {
        WindowDriver window = Fresh();
        FillUpperHalf(window, {"3", "10", "15", "2"});
        FillLowerHalf(window, {"3", "15", ""});
        QCOMPARE(window.Click("Button1").shown, false);
        QCOMPARE(window.Text("Label6"), QStringLiteral("5.4232614454664"));
        const ErrorBoxSeen box = window.Click("Button2");
        QCOMPARE(box.text, QStringLiteral("'' is not a valid floating point value."));
        QCOMPARE(form_->Stored().BiasLow, 3.0);
        QCOMPARE(form_->Stored().BiasHigh, 15.0);
        QCOMPARE(form_->Stored().RangeBarrierPotential, 0.0);
        QCOMPARE(form_->Stored().BarrierPotential, 2.0);

        // Editing a field changes nothing until its button is pressed.
        window.Type("Edit4", QStringLiteral("1"));
        QCOMPARE(window.Text("Label6"), QStringLiteral("5.4232614454664"));
        QCOMPARE(form_->Stored().BarrierPotential, 2.0);
    }

    void aFailureReturnsTheFocusToTheWindowThatHadIt() {
        WindowDriver window = Fresh();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Clicking gives the button the focus, as it does for a user.
        const ErrorBoxSeen box = window.Click("Button1");
        QVERIFY(box.shown);
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button1"));
    }

    void tabOrderPutsButton1BeforeEdit4() {
        WindowDriver window = Fresh();
        QCOMPARE(TabOrder(window.Find<QLineEdit>("Edit1")),
                 (QStringList{"Edit1", "Edit2", "Edit3", "Button1", "Edit4", "Edit5", "Edit6",
                              "Edit7", "Button2"}));
    }

    void windowHasItsCaptionAndSize() {
        Fresh();
        QCOMPARE(form_->windowTitle(), QStringLiteral("Расчёт параметров варикапа"));
        QCOMPARE(form_->size(), QSize(512 - 16, 681 - 39 + MenuBarHeight(*form_)));
        QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new VaractorWindowTest;
}

#include "varactor_window_test.moc"
