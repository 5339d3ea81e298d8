#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "numbers/number_text.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"

namespace {

using WindowFactory = std::function<QWidget*()>;

const WindowFactory kVaractor = [] { return new TForm2; };
const WindowFactory kCircuit = [] { return new TForm3; };
const WindowFactory kLinearisation = [] { return new TForm4; };

const QString kCopy = QStringLiteral("Копировать");
const QString kSelectAll = QStringLiteral("Выделить всё");

// Steps are "Edit1=text" (typed) or "Button1" (clicked), written with ',' as the separator.
void RunSteps(WindowDriver& window, char separator, const QStringList& steps) {
    for (const QString& step : steps) {
        const qsizetype equals = step.indexOf(QLatin1Char('='));
        if (equals < 0) {
            QCOMPARE(window.Click(qPrintable(step)).shown, false);
        } else {
            window.Type(qPrintable(step.left(equals)), Under(separator, step.mid(equals + 1)));
        }
    }
}

const QStringList kCircuitExample{"Edit1=1", "Edit2=10",  "Edit3=50", "Button1", "Edit4=2",
                                  "Button2", "Edit5=100", "Button3",  "Edit7=5", "Button4"};

// Presses the left button at the label's left edge, drags past its right edge and releases, as
// a user selects the whole number.
void DragAcross(QLabel& label) {
    const int middle = label.contentsRect().center().y();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(0, middle));
    QTest::mouseMove(&label, QPoint(label.width() / 2, middle));
    QTest::mouseMove(&label, QPoint(label.width() + 2, middle));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(label.width() + 2, middle));
}

void ClickOn(QLabel& label) {
    QTest::mouseClick(&label, Qt::LeftButton, {}, label.contentsRect().center());
}

// The menu a right click on the label opens.
QMenu* OpenContextMenu(QLabel& label) {
    const QPoint at = label.contentsRect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

QAction* Item(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Clicks a menu item as a user does; the menu closes.
void ChooseItem(QMenu* menu, const QString& text) {
    QAction* item = Item(*menu, text);
    QVERIFY2(item != nullptr, qPrintable(text));
    const QPointer<QMenu> open(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(open.isNull() || !open->isVisible());
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

// A result can be selected with the mouse and copied, with Ctrl+C or from the context menu; the
// clipboard then holds exactly the label's text, as plain text. Labels never stop Tab.
class ResultCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;

    WindowDriver Shown(const WindowFactory& create) {
        window_.reset(create());
        window_->show();
        window_->activateWindow();
        if (OnWayland() ? !QTest::qWaitForWindowExposed(window_.get())
                        : !QTest::qWaitForWindowActive(window_.get()))
            qFatal("the window did not come up");
        return WindowDriver(*window_);
    }

    // Runs the steps of the row and returns its result label, which must show `shown`.
    QLabel* ResultOfRow() {
        QFETCH(char, separator);
        QFETCH(WindowFactory, create);
        QFETCH(QStringList, steps);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        tunara::SetDecimalSeparator(separator);
        WindowDriver window = Shown(create);
        RunSteps(window, separator, steps);
        QLabel* result = window.Find<QLabel>(qPrintable(label));
        if (result->text() != shown)
            qFatal("%s shows %s", qPrintable(label), qPrintable(result->text()));
        QGuiApplication::clipboard()->clear();
        return result;
    }

  private slots:
    void cleanup() {
        window_.reset();
        tunara::SetDecimalSeparator('.');
    }

    void copyWithCtrlC_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<WindowFactory>("create");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        struct Row {
            const char* name;
            WindowFactory create;
            QStringList steps;
            const char* label;
            const char* shown;
        };
        const QStringList upperHalf{"Edit1=0,5", "Edit2=100", "Edit3=7,5", "Edit4=0,5", "Button1"};
        const QStringList tiny{"Edit1=3", "Edit2=1e-20", "Edit3=15", "Edit4=1", "Button1"};
        const QStringList lowerHalf{"Edit5=1", "Edit6=24", "Edit7=1", "Button2"};
        const Row rows[] = {
            {"varactor C2", kVaractor, upperHalf, "Label6", "35,3553390593274"},
            {"varactor C2 in scientific form", kVaractor, tiny, "Label6", "5E-21"},
            {"varactor K", kVaractor, lowerHalf, "Label17", "3,53553390593274"},
            {"circuit Kд", kCircuit, kCircuitExample, "Label7", "10"},
            {"circuit K'в", kCircuit, kCircuitExample, "Label9", "181,448880590088"},
            {"circuit L", kCircuit, kCircuitExample, "Label12", "3,35019175657097"},
            {"circuit C at fв", kCircuit, kCircuitExample, "Label15", "2,53302959105844"},
            {"circuit least C", kCircuit, kCircuitExample, "Label17", "2,65936601523008"},
            {"circuit C3, negative", kCircuit, kCircuitExample, "Label21", "-2,34063398476992"},
            {"circuit C4", kCircuit, kCircuitExample, "Label23", "48,319957836399"},
            {"circuit varactor C", kCircuit, kCircuitExample, "Label25", "487,538986542821"},
            {"linearisation range",
             kLinearisation,
             {"Edit1=4,7", "Button1"},
             "Label13",
             "0,564...0,705"},
        };
        for (const char separator : {',', '.'}) {
            for (const Row& row : rows) {
                QTest::addRow("%s, separator %c", row.name, separator)
                    << separator << row.create << row.steps << QString::fromLatin1(row.label)
                    << Under(separator, QString::fromUtf8(row.shown));
            }
        }
    }

    void copyWithCtrlC() {
        SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS();
        QLabel* result = ResultOfRow();
        if (QTest::currentTestFailed())
            return;
        DragAcross(*result);
        QCOMPARE(QApplication::focusWidget(), result);
        QCOMPARE(result->selectedText(), result->text());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ClipboardText(), result->text());
        // Only the text: pasted elsewhere it takes on no font.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    void copyFromTheContextMenu_data() { copyWithCtrlC_data(); }

    void copyFromTheContextMenu() {
        QLabel* result = ResultOfRow();
        if (QTest::currentTestFailed())
            return;
        QMenu* menu = OpenContextMenu(*result);
        QVERIFY(menu != nullptr);
        QCOMPARE(ItemTexts(*menu), (QStringList{kCopy, kSelectAll}));
        QVERIFY2(!Item(*menu, kCopy)->isEnabled(), "nothing is selected yet");
        ChooseItem(menu, kSelectAll);
        QCOMPARE(result->selectedText(), result->text());

        menu = OpenContextMenu(*result);
        QVERIFY(menu != nullptr);
        QVERIFY(Item(*menu, kCopy)->isEnabled());
        ChooseItem(menu, kCopy);
        QCOMPARE(ClipboardText(), result->text());
    }

    // A click alone selects nothing, and Ctrl+C then leaves the clipboard as it was; Ctrl+A, as
    // the menu shows, selects the whole result.
    void aClickThenCtrlASelectsTheWholeResult() {
        SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS();
        WindowDriver window = Shown(kLinearisation);
        RunSteps(window, '.', {"Edit1=100", "Button1"});
        QLabel* result = window.Find<QLabel>("Label13");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ClickOn(*result);
        QCOMPARE(QApplication::focusWidget(), result);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ClipboardText(), QStringLiteral("before"));
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ClipboardText(), QStringLiteral("12...15"));
    }

    void aFreshEmptyLabelOffersNothing() {
        WindowDriver window = Shown(kVaractor);
        QMenu* menu = OpenContextMenu(*window.Find<QLabel>("Label6"));
        QVERIFY(menu != nullptr);
        QCOMPARE(ItemTexts(*menu), (QStringList{kCopy, kSelectAll}));
        QVERIFY(!Item(*menu, kCopy)->isEnabled());
        QVERIFY(!Item(*menu, kSelectAll)->isEnabled());
        menu->close();
    }

    // Until something is selected, a result label is drawn exactly as a plain label with the same
    // text, font and margins would be, at the same size, whether or not it has the focus.
    void aResultLooksAsBeforeUntilSelected_data() {
        QTest::addColumn<WindowFactory>("create");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("label");
        QTest::addRow("varactor") << kVaractor
                                  << QStringList{"Edit1=0.5", "Edit2=100", "Edit3=7.5", "Edit4=0.5",
                                                 "Button1"}
                                  << "Label6";
        QTest::addRow("circuit, negative") << kCircuit << kCircuitExample << "Label21";
        QTest::addRow("linearisation")
            << kLinearisation << QStringList{"Edit1=4.7", "Button1"} << "Label13";
    }

    void aResultLooksAsBeforeUntilSelected() {
        SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS();
        QFETCH(WindowFactory, create);
        QFETCH(QStringList, steps);
        QFETCH(QString, label);
        WindowDriver window = Shown(create);
        RunSteps(window, '.', steps);
        QLabel* result = window.Find<QLabel>(qPrintable(label));
        QLabel plain(result->parentWidget());
        plain.setFont(result->font());
        plain.setContentsMargins(result->contentsMargins());
        plain.setTextFormat(Qt::PlainText);
        plain.setText(result->text());
        plain.adjustSize();
        plain.move(result->pos());
        QCOMPARE(result->size(), plain.size());
        QCOMPARE(result->grab().toImage(), plain.grab().toImage());
        ClickOn(*result);
        QCOMPARE(QApplication::focusWidget(), result);
        QCOMPARE(result->grab().toImage(), plain.grab().toImage());
    }

    void tabNeverStopsOnALabel_data() {
        QTest::addColumn<WindowFactory>("create");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::addRow("varactor") << kVaractor << QStringList{"Edit1=3",  "Edit2=10", "Edit3=15",
                                                              "Edit4=1",  "Button1",  "Edit5=1",
                                                              "Edit6=24", "Edit7=1",  "Button2"}
                                  << QStringList{"Edit1", "Edit2", "Edit3", "Button1", "Edit4",
                                                 "Edit5", "Edit6", "Edit7", "Button2"};
        QTest::addRow("circuit") << kCircuit << kCircuitExample
                                 << QStringList{"Edit1", "Edit2",   "Edit3", "Button1", "Button2",
                                                "Edit4", "Button3", "Edit5", "Button4", "Edit7"};
        QTest::addRow("linearisation") << kLinearisation << QStringList{"Edit1=100", "Button1"}
                                       << QStringList{"Edit1", "Button1"};
    }

    // With every result showing, Tab goes round the controls of the window in their order and
    // back to the first; after a click on a result label, Tab goes on to a control, not a label.
    void tabNeverStopsOnALabel() {
        SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS();
        QFETCH(WindowFactory, create);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, tabOrder);
        WindowDriver window = Shown(create);
        RunSteps(window, '.', steps);

        QWidget* first = window.Find<QWidget>(qPrintable(tabOrder.first()));
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (qsizetype i = 0; i < tabOrder.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, tabOrder);
        QCOMPARE(QApplication::focusWidget(), first);

        // The labels of this window: the circuit's C–V window, hidden, has a Tab order of its own.
        for (QLabel* label : window_->findChildren<QLabel*>()) {
            if (!(label->textInteractionFlags() & Qt::TextSelectableByMouse) ||
                label->window() != window_.get())
                continue;
            ClickOn(*label);
            QCOMPARE(QApplication::focusWidget(), label);
            QTest::keyClick(label, Qt::Key_Tab);
            QVERIFY2(qobject_cast<QLabel*>(QApplication::focusWidget()) == nullptr,
                     qPrintable(label->objectName()));
            QVERIFY(tabOrder.contains(QApplication::focusWidget()->objectName()));
        }
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new ResultCopyTest;
}

#include "result_copy_test.moc"
