// Entry fields keep every character typed or pasted, a click reads a field's whole text, and an
// error box quoting a huge text fits on the screen while the whole message can still be copied
// and read by a screen reader.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <memory>

#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "tests/windows/error_box_watcher.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"

namespace {

// Every entry field, the button whose click reads it, and the stored value it goes into.
struct Field {
    const char* window;
    const char* field;
    const char* button;
    std::function<double(const QWidget&)> stored;
};

template <class Form, class Member>
std::function<double(const QWidget&)> StoredIn(Member member) {
    return [member](const QWidget& window) {
        return static_cast<const Form&>(window).Stored().*member;
    };
}

const QList<Field>& AllFields() {
    using S2 = TForm2::StoredValues;
    using S3 = TForm3::StoredValues;
    using S4 = TForm4::StoredValues;
    static const QList<Field> fields = {
        {"Form2", "Edit1", "Button1", StoredIn<TForm2>(&S2::BiasU1)},
        {"Form2", "Edit2", "Button1", StoredIn<TForm2>(&S2::CapacitanceAtU1)},
        {"Form2", "Edit3", "Button1", StoredIn<TForm2>(&S2::BiasU2)},
        {"Form2", "Edit4", "Button1", StoredIn<TForm2>(&S2::BarrierPotential)},
        {"Form2", "Edit5", "Button2", StoredIn<TForm2>(&S2::BiasLow)},
        {"Form2", "Edit6", "Button2", StoredIn<TForm2>(&S2::BiasHigh)},
        {"Form2", "Edit7", "Button2", StoredIn<TForm2>(&S2::RangeBarrierPotential)},
        {"Form3", "Edit1", "Button1", StoredIn<TForm3>(&S3::FreqLowMHz)},
        {"Form3", "Edit2", "Button1", StoredIn<TForm3>(&S3::FreqHighMHz)},
        {"Form3", "Edit3", "Button1", StoredIn<TForm3>(&S3::CircuitResistance)},
        {"Form3", "Edit4", "Button2", StoredIn<TForm3>(&S3::LossResistance)},
        {"Form3", "Edit5", "Button3", StoredIn<TForm3>(&S3::CoilInductanceUH)},
        {"Form3", "Edit7", "Button4", StoredIn<TForm3>(&S3::VaractorCapMinPF)},
        {"Form4", "Edit1", "Button1", StoredIn<TForm4>(&S4::PotResistance)},
    };
    return fields;
}

std::unique_ptr<QWidget> NewWindow(const QString& name) {
    std::unique_ptr<QWidget> window;
    if (name == QLatin1String("Form2"))
        window = std::make_unique<TForm2>();
    else if (name == QLatin1String("Form3"))
        window = std::make_unique<TForm3>();
    else
        window = std::make_unique<TForm4>();
    window->show();
    return window;
}

// Pastes a text into a field from the clipboard, as a user would with Ctrl+V.
void Paste(QLineEdit* field, const QString& text) {
    field->clear();
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QString NotANumberMessage(const QString& text) {
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value.");
}

// Clicks a button and records the error box it opens, with what Ctrl+C in the box copies.
ErrorBoxSeen ClickAndCopyFromBox(QPushButton* button) {
    return RunAndCloseErrorBox([button] { QTest::mouseClick(button, Qt::LeftButton); },
                               CopyFromBox::Yes);
}

class LongTextTest : public QObject {
    Q_OBJECT

  private slots:
    void fieldReadsItsWholeText_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < AllFields().size(); ++i)
            QTest::addRow("%s.%s", AllFields()[i].window, AllFields()[i].field) << i;
    }

    // 32767 characters, the usual default limit of a line edit, would cut this text to
    // 0…025, which reads as 25.
    void fieldReadsItsWholeText() {
        QFETCH(int, index);
        const Field& under = AllFields()[index];
        const auto window = NewWindow(QString::fromLatin1(under.window));
        WindowDriver driver(*window);
        for (QLineEdit* other : window->findChildren<QLineEdit*>())
            other->setText(QStringLiteral("1"));
        const QString text = QString(32765, u'0') + QStringLiteral("25E-1");
        Paste(driver.Find<QLineEdit>(under.field), text);
        QCOMPARE(driver.FieldText(under.field), text);
        driver.Click(under.button);
        QCOMPARE(under.stored(*window), 2.5);
    }

    void hugeTextsInTheErrorBox_data() {
        QTest::addColumn<QString>("text");
        QString mixed;
        while (mixed.size() < (1 << 20))
            mixed += QStringLiteral("Ёмкость <b>%s</b>\n1,5E3\t\u05D0\u0628 \U0001F600 \"'");
        QTest::addRow("1 MB of mixed text") << mixed;
        QTest::addRow("1 MB of digits") << QString(1 << 20, u'7');
        QTest::addRow("wide letters without a space") << QString(250, QChar(0x0429));
        QTest::addRow("line breaks") << QString(200, u'\n');
        QTest::addRow("marks on one letter") << QStringLiteral("a") + QString(400, QChar(0x0301));
    }

    void hugeTextsInTheErrorBox() {
        QFETCH(QString, text);
        TForm4 window;
        window.show();
        WindowDriver driver(window);
        Paste(driver.Find<QLineEdit>("Edit1"), text);
        QCOMPARE(driver.FieldText("Edit1").size(), text.size());
        QVERIFY(driver.FieldText("Edit1") == text);

        const ErrorBoxSeen seen = ClickAndCopyFromBox(driver.Find<QPushButton>("Button1"));
        QVERIFY(seen.shown);
        QVERIFY(seen.fitsScreen);
        QVERIFY(seen.text.size() < 1000);
        const QString message = NotANumberMessage(text);
        QVERIFY(seen.copied == message);
        QVERIFY(seen.description == message);
    }

    // A field's undo history keeps each replaced character, so pasting over a huge text again and
    // again would hold on to all of them; a field holding a huge text forgets its history.
    void hugeTextKeepsNoUndoHistory() {
        TForm4 window;
        window.show();
        auto* field = WindowDriver(window).Find<QLineEdit>("Edit1");
        Paste(field, QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_3);
        QCoreApplication::processEvents();
        QVERIFY(field->isUndoAvailable());

        const QString huge = QString(70000, u'7');
        QGuiApplication::clipboard()->setText(huge);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(!field->isUndoAvailable());
        QCOMPARE(field->text(), huge + QStringLiteral("123"));
        QCOMPARE(field->cursorPosition(), huge.size());
    }

    // A short message is shown as it stands, and copying gives it too.
    void shortMessageShownWhole() {
        TForm4 window;
        window.show();
        WindowDriver driver(window);
        Paste(driver.Find<QLineEdit>("Edit1"), QStringLiteral("<b>x</b>"));
        const ErrorBoxSeen seen = ClickAndCopyFromBox(driver.Find<QPushButton>("Button1"));
        QCOMPARE(seen.text, NotANumberMessage(QStringLiteral("<b>x</b>")));
        QCOMPARE(seen.copied, seen.text);
        QVERIFY(seen.fitsScreen);
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new LongTextTest;
}

#include "long_text_test.moc"
