#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/unit5.h"
#include "tests/windows/window_test_main.h"

namespace {

class AboutWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm5> form_;

    void ShowActive() {
        form_ = std::make_unique<TForm5>();
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    QLabel* Label(const QString& name) { return form_->findChild<QLabel*>(name); }

  private slots:
    void init() { ShowActive(); }
    void cleanup() { form_.reset(); }

    void linesStandCentredInTheClientArea_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addRow("Label1") << "Label1"
                                << "© Авторы";
        QTest::addRow("Label2") << "Label2"
                                << "программы";
        QTest::addRow("Label3") << "Label3"
                                << "Tunara+";
        QTest::addRow("Label4") << "Label4"
                                << "версия 1.0";
        QTest::addRow("Label5") << "Label5"
                                << "2026 г.";
    }

    void linesStandCentredInTheClientArea() {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QLabel* line = Label(label);
        QVERIFY(line != nullptr);
        QCOMPARE(line->text(), text);
        QVERIFY(line->isVisible());

        // Each line is centred in a box as wide as the window: the text's own margins are equal.
        const QRect placed(line->mapTo(form_.get(), QPoint(0, 0)), line->size());
        QVERIFY2(form_->rect().contains(placed), qPrintable(label));
        QVERIFY(line->alignment() & Qt::AlignHCenter);
        const int textWidth = line->fontMetrics().horizontalAdvance(text);
        const int leftMargin = placed.left() + (placed.width() - textWidth) / 2;
        const int rightMargin = form_->width() - leftMargin - textWidth;
        QVERIFY2(qAbs(leftMargin - rightMargin) <= 1,
                 qPrintable(QStringLiteral("%1: left %2, right %3")
                                .arg(label)
                                .arg(leftMargin)
                                .arg(rightMargin)));
    }

    void noControlTakesTheFocus() {
        for (QWidget* child : form_->findChildren<QWidget*>())
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == nullptr || !form_->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QString()));
    }

    void keysNeitherCloseNorChangeTheWindow_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addRow("Return") << Qt::Key_Return;
        QTest::addRow("Enter") << Qt::Key_Enter;
        QTest::addRow("Escape") << Qt::Key_Escape;
    }

    void keysNeitherCloseNorChangeTheWindow() {
        QFETCH(Qt::Key, key);
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form_.get();
        QTest::keyClick(target, key);
        QVERIFY(form_->isVisible());
        if (!OnWayland())  // where the compositor decides which window is active
            QCOMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        QCOMPARE(Label(QStringLiteral("Label5"))->text(), QStringLiteral("2026 г."));
    }

    void windowHasItsCaption() { QCOMPARE(form_->windowTitle(), QStringLiteral("О программе")); }
};

}  // namespace

QObject* CreateWindowTest() {
    return new AboutWindowTest;
}

#include "about_window_test.moc"
