#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstring>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/design_opener.h"
#include "app/secondary_windows.h"
#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "designs/design_file.h"
#include "tests/windows/window_driver.h"
#include "tests/windows/window_test_main.h"
#include "widgets/design_document.h"
#include "widgets/file_menu.h"
#include "widgets/window_rules.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Runs a script of "EditN=text" (type the text) and "ButtonN" (click, expecting no error box).
void Run(QWidget& window, const QStringList& script) {
    WindowDriver driver(window);
    for (const QString& entry : script) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0) {
            const ErrorBoxSeen box = driver.Click(entry.toLatin1().constData());
            QVERIFY2(!box.shown, qPrintable(entry + QStringLiteral(": ") + box.text));
        } else {
            driver.Type(entry.left(equals).toLatin1().constData(), entry.mid(equals + 1));
        }
    }
}

DesignDocument& DocumentOf(const QWidget& window) {
    return *DesignDocumentOf(window);
}

// Two designs alike to the bit: a stored -0 differs from a stored 0.
bool SameDesign(const tunara::Design& a, const tunara::Design& b) {
    if (a.calculator != b.calculator || a.fields != b.fields || a.results != b.results ||
        a.stored.keys() != b.stored.keys())
        return false;
    for (auto value = a.stored.cbegin(); value != a.stored.cend(); ++value) {
        const double other = b.stored.value(value.key());
        if (std::memcmp(&value.value(), &other, sizeof other) != 0)
            return false;
    }
    return true;
}

// A calculator with a design worth keeping: `script` fills and computes it before it is saved;
// `next` is the step taken afterwards in the saved window and in the reopened one alike.
struct Calculator {
    const char* name;
    std::function<QWidget*()> create;
    QStringList script;
    QStringList next;
};

const Calculator kCalculators[] = {
    {"varactor",
     [] { return new TForm2; },
     {"Edit1=2", "Edit2=100", "Edit3=10", "Edit4=0.6", "Button1", "Edit5=3", "Edit6=15", "Edit7=1"},
     {"Button2"}},
    {"tunable circuit",
     [] { return new TForm3; },
     {"Edit1=1", "Edit2=2", "Edit3=1000", "Button1", "Edit4=10", "Button2", "Edit5=10", "Button3",
      "Edit7=10"},
     {"Button4"}},
    {"linearisation", [] { return new TForm4; }, {"Edit1=-0", "Button1"}, {"Button1"}},
};

class DesignFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString PathOf(const QString& name) const { return folder_.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(PathOf(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

  private slots:
    // The application's own set-up: the main window owns the calculator windows, as in the
    // program, and designs open through OpenDesign.
    void initTestCase() { Application::Instance().CreateWindows(); }

    void roundTripGivesTheSameNextStep_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCalculators)); ++i)
            QTest::addRow("%s", kCalculators[i].name) << i;
    }

    // Saved, reopened in a fresh window: every field, result and stored value is the same, and
    // the next step shows the same digits in both.
    void roundTripGivesTheSameNextStep() {
        QFETCH(int, index);
        const Calculator& calculator = kCalculators[index];
        const std::unique_ptr<QWidget> saved(calculator.create());
        saved->show();
        Run(*saved, calculator.script);
        const QString path = PathOf(QStringLiteral("round trip %1.tunara").arg(index));
        QVERIFY(DocumentOf(*saved).SaveTo(path));
        QCOMPARE(DocumentOf(*saved).Path(), path);

        const std::unique_ptr<QWidget> reopened(calculator.create());
        const tunara::FileReading file = tunara::ReadDesignFile(path);
        QCOMPARE(file.problem, QString());
        const tunara::DesignReading reading = tunara::DesignFromJson(file.bytes);
        QVERIFY2(reading.design, qPrintable(reading.problem));
        DocumentOf(*reopened).Restore(*reading.design, path);
        reopened->show();
        QVERIFY(SameDesign(DocumentOf(*reopened).Capture(), DocumentOf(*saved).Capture()));

        Run(*saved, calculator.next);
        Run(*reopened, calculator.next);
        QVERIFY(SameDesign(DocumentOf(*reopened).Capture(), DocumentOf(*saved).Capture()));
    }

    // The committed files, saved by one build, open identically in every build (x87, software,
    // Windows): the fresh computation of the same steps gives the same design, bit for bit.
    void committedFilesOpenIdentically_data() { roundTripGivesTheSameNextStep_data(); }

    void committedFilesOpenIdentically() {
        QFETCH(int, index);
        const Calculator& calculator = kCalculators[index];
        const std::unique_ptr<QWidget> computed(calculator.create());
        computed->show();
        Run(*computed, calculator.script);
        const QString name = QString::fromLatin1(calculator.name).replace(u' ', u'_');
        const QString committed = QStringLiteral(TUNARA_DESIGN_FIXTURES "/%1.tunara").arg(name);
        // Run with this set to a folder to write the files again after a change of the format.
        const QString rewriteTo = qEnvironmentVariable("TUNARA_WRITE_DESIGN_FIXTURES");
        if (!rewriteTo.isEmpty()) {
            QVERIFY(DocumentOf(*computed).SaveTo(QDir(rewriteTo).filePath(name + ".tunara")));
            return;
        }
        const tunara::DesignReading reading =
            tunara::DesignFromJson(tunara::ReadDesignFile(committed).bytes);
        QVERIFY2(reading.design, qPrintable(reading.problem));
        QVERIFY(SameDesign(*reading.design, DocumentOf(*computed).Capture()));
    }

    void badFilesChangeNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QByteArray valid =
            tunara::ReadDesignFile(QStringLiteral(TUNARA_DESIGN_FIXTURES "/linearisation.tunara"))
                .bytes;
        QTest::addRow("empty") << Write("empty.tunara", "") << "Файл пуст.";
        QTest::addRow("not the format")
            << Write("other.tunara", "{\"name\": \"a list\"}") << "Это не файл расчёта Tunara+.";
        QTest::addRow("newer version")
            << Write("newer.tunara", QByteArray(valid).replace("\"version\": 1", "\"version\": 2"))
            << "более новой версией Tunara+";
        QTest::addRow("missing key")
            << Write("missing.tunara", QByteArray(valid).replace("\"Edit1\"", "\"Edit9\""))
            << "нет значения «Edit1»";
        QTest::addRow("mistyped key")
            << Write("mistyped.tunara",
                     QByteArray(valid).replace("\"Edit1\": \"-0\"", "\"Edit1\": -0"))
            << "не текст";
        QTest::addRow("stored value not a number")
            << Write("not a number.tunara",
                     QByteArray(valid).replace("\"PotResistance\": \"-0\"",
                                               "\"PotResistance\": \"ноль\""))
            << "не число";
        QTest::addRow("invalid UTF-8")
            << Write("utf8.tunara", QByteArray(valid).replace("\"-0\"", "\"\xC3\x28\"")) << "UTF-8";
        QFile huge(PathOf(QStringLiteral("huge.tunara")));
        huge.open(QIODevice::WriteOnly);
        huge.resize(qint64(1) << 30);  // sparse: nothing is written, nothing must be read
        huge.close();
        QTest::addRow("1 GB") << huge.fileName() << "слишком велик";
        QDir(folder_.path()).mkdir(QStringLiteral("folder.tunara"));
        QTest::addRow("folder") << PathOf(QStringLiteral("folder.tunara")) << "папка";
        QTest::addRow("removed") << PathOf(QStringLiteral("removed.tunara")) << "удалён";
#ifndef _WIN32
        const QString pipe = PathOf(QStringLiteral("pipe.tunara"));
        ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        QTest::addRow("named pipe") << pipe << "не обычный файл";
        if (::geteuid() != 0) {
            const QString unreadable = Write("unreadable.tunara", valid);
            QFile::setPermissions(unreadable, {});
            QTest::addRow("unreadable") << unreadable << "Нет прав";
        }
#endif
    }

    // Each bad file ends in one error box that names it and says why, and no window changes:
    // neither the calculator window in use nor the one the design would have gone to.
    void badFilesChangeNothing() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        Run(LinearisationWindow(), {"Edit1=100", "Button1"});
        ShowWindow(LinearisationWindow());
        const tunara::Design before = DocumentOf(LinearisationWindow()).Capture();
        const ErrorBoxSeen box = RunAndCloseErrorBox([&] { OpenDesign(path); });
        QVERIFY(box.shown);
        QVERIFY2(box.message.contains(QDir::toNativeSeparators(path)), qPrintable(box.message));
        QVERIFY2(box.message.contains(reason), qPrintable(box.message));
        QVERIFY(SameDesign(DocumentOf(LinearisationWindow()).Capture(), before));
        QCOMPARE(DocumentOf(LinearisationWindow()).Path(), QString());
    }

    // Opened from any window, a design goes to the window of the calculator that made it.
    void aDesignOpensInItsOwnCalculatorWindow() {
        const std::unique_ptr<QWidget> source(kCalculators[0].create());
        Run(*source, kCalculators[0].script);
        const QString path = PathOf(QStringLiteral("варикап.tunara"));
        QVERIFY(DocumentOf(*source).SaveTo(path));
        ShowWindow(TunableCircuitWindow());
        const tunara::Design tunableBefore = DocumentOf(TunableCircuitWindow()).Capture();
        QCOMPARE(RunAndCloseErrorBox([&] { OpenDesign(path); }).shown, false);
        QVERIFY(VaractorWindow().isVisible());
        QVERIFY(SameDesign(DocumentOf(VaractorWindow()).Capture(), DocumentOf(*source).Capture()));
        QCOMPARE(DocumentOf(VaractorWindow()).Path(), path);
        QVERIFY(SameDesign(DocumentOf(TunableCircuitWindow()).Capture(), tunableBefore));
    }

    // A file dropped on a field opens as a design; the field keeps its text.
    void aDroppedFileOpens() {
        const std::unique_ptr<QWidget> source(kCalculators[2].create());
        Run(*source, {"Edit1=47", "Button1"});
        const QString path = PathOf(QStringLiteral("dropped.tunara"));
        QVERIFY(DocumentOf(*source).SaveTo(path));
        ShowWindow(VaractorWindow());
        auto* field = VaractorWindow().findChild<QLineEdit*>(QStringLiteral("Edit1"));
        const QString fieldText = field->text();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QCOMPARE(field->text(), fieldText);
        QTRY_COMPARE(DocumentOf(LinearisationWindow()).Path(), path);
        QVERIFY(
            SameDesign(DocumentOf(LinearisationWindow()).Capture(), DocumentOf(*source).Capture()));
    }

    void commandLineNamesTheFiles() {
        QCOMPARE(DesignFilesAmong({"tunara"}), QStringList());
        QCOMPARE(DesignFilesAmong({"tunara", "a.tunara", "b c.tunara"}),
                 (QStringList{"a.tunara", "b c.tunara"}));
        QCOMPARE(DesignFilesAmong({"tunara", "-x", "--", "-named.tunara", "--"}),
                 (QStringList{"-named.tunara", "--"}));
    }

    // The bar holds the Файл menu with its commands (and the График menu beside it); the content
    // below keeps its place and size.
    void theFileMenuSitsAboveTheContent() {
        const std::unique_ptr<QWidget> window(kCalculators[1].create());
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(bar != nullptr);
        const QList<QAction*> menus = bar->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Файл"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&График"));
        QStringList commands;
        for (const QAction* action : menus[0]->menu()->actions()) {
            if (!action->isSeparator())
                commands << action->text() + u'\t' + action->shortcut().toString();
        }
        QCOMPARE(commands,
                 (QStringList{"&Открыть…\tCtrl+O", "&Сохранить\tCtrl+S",
                              "Сохранить &как…\tCtrl+Shift+S", "&Копировать расчёт\tCtrl+Shift+C",
                              "&Экспорт в PDF…\t", "&Печать…\tCtrl+P"}));
        window->show();
        QCOMPARE(window->findChild<QScrollArea*>()->geometry(),
                 QRect(0, bar->height(), 943 - 16, 920 - 39));
    }

    // The keyboard reaches the menu (Alt and the underlined letter) and every shortcut works.
    void theKeyboardReachesTheMenu() {
        SKIP_ON_WAYLAND_WHERE_ACTIVATION_MATTERS();
        ShowWindow(LinearisationWindow());
        QVERIFY(QTest::qWaitForWindowActive(&LinearisationWindow()));
        Run(LinearisationWindow(), {"Edit1=100", "Button1"});
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&LinearisationWindow(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Линеаризация настройки контура с варикапами\n\n"
                                "Сопротивление потенциометра, кОм: 100\n"
                                "Доп. резистор R, кОм: 12...15\n"));
        auto* menu = LinearisationWindow().findChild<QMenu*>(QStringLiteral("fileMenu"));
        QTest::sendKeyEvent(QTest::Click, &LinearisationWindow(), Qt::Key(0x0424),
                            QStringLiteral("ф"), Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // The copied text: the title, then each group with its heading, every number as shown.
    void copiedTextHoldsTheWholeDesign() {
        const std::unique_ptr<QWidget> window(kCalculators[1].create());
        Run(*window, kCalculators[1].script + kCalculators[1].next);
        DocumentOf(*window).CopyReport();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral(
                     "Перестраиваемый контур с постоянным сопротивлением\n"
                     "\n"
                     "Шаг 1\n"
                     "Нижняя граница диапазона рабочих частот fн, МГц: 1\n"
                     "Верхняя граница диапазона рабочих частот fв, МГц: 2\n"
                     "Эквивалентное сопротивление контура, Ом: 1000\n"
                     "Коэффициент перекрытия рабочего диапазона частот Кд: 2\n"
                     "Коэфф. перекрытия рабочего диапазона перестраиваемой ёмкости К'в: "
                     "5.23606797749979\n"
                     "\n"
                     "Шаг 2\n"
                     "Эквивалентное сопротивление потерь в контуре, Ом: 10\n"
                     "Условия для выбора номинала контурной катушки: L, мкГн, не менее: "
                     "41.6673050492137\n"
                     "\n"
                     "Шаг 3\n"
                     "Индуктивность контурной катушки L, мкГн: 10\n"
                     "Ёмкость контура на верхней частоте, пФ: 633.257397764611\n"
                     "Минимальное значение перестраиваемой ёмкости (при настройке на fв), пФ: "
                     "782.749190891683\n"
                     "\n"
                     "Шаг 4\n"
                     "Ёмкость варикапа при максимальном напряжении управления, пФ: 10\n"
                     "Ёмкость конденсатора С3, пФ: 772.749190891683\n"
                     "Ёмкость конденсатора С4, пФ: 3305.77878195013\n"
                     "Максимальная ёмкость варикапа, пФ: 4108.52797284181\n"));
    }

    // The PDF and the printed page are one report, its text real text: a PDF reader finds every
    // line of the copied text in it, numbers exactly as shown.
    void thePdfAndThePrintedPageHoldTheCopiedText() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const std::unique_ptr<QWidget> window(kCalculators[1].create());
        Run(*window, kCalculators[1].script + kCalculators[1].next);
        DocumentOf(*window).CopyReport();
        const QString copied = QGuiApplication::clipboard()->text();
        const QString exported = PathOf(QStringLiteral("report.pdf"));
        QVERIFY(DocumentOf(*window).ExportPdfTo(exported));
        const QString printed = PathOf(QStringLiteral("printed.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPageSize(QPageSize(QPageSize::A4));
            PaintReport(printer, DocumentOf(*window).MakeReport());
        }
        // The text of a PDF, or a null text where pdftotext cannot be started.
        const auto textOf = [&](const QString& pdf) {
            QProcess process;
            process.start(pdftotext, {QStringLiteral("-nopgbrk"), pdf, QStringLiteral("-")});
            if (!process.waitForStarted())
                return QString();
            process.waitForFinished();
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                qFatal("pdftotext failed on %s", qPrintable(pdf));
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        const QString exportedText = textOf(exported);
        // Under qemu-user a program of the host cannot be started from the emulated one.
        if (exportedText.isNull())
            QSKIP("pdftotext cannot be started from this program (qemu-user)");
        for (const QString& line : copied.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(exportedText.simplified().contains(line.simplified()), qPrintable(line));
        QVERIFY(exportedText.contains(QStringLiteral("Tunara+ " TUNARA_VERSION)));
        QCOMPARE(textOf(printed), exportedText);
    }

    // Saving never leaves half a file: a failure keeps the old file and says why.
    void aFailedSaveKeepsTheOldFile() {
        const std::unique_ptr<QWidget> window(kCalculators[2].create());
        const QString path = PathOf(QStringLiteral("kept.tunara"));
        QVERIFY(DocumentOf(*window).SaveTo(path));
        const QByteArray old = tunara::ReadDesignFile(path).bytes;
        const QString missingFolder = PathOf(QStringLiteral("no such folder/x.tunara"));
        const ErrorBoxSeen box =
            RunAndCloseErrorBox([&] { QVERIFY(!DocumentOf(*window).SaveTo(missingFolder)); });
        QVERIFY(box.shown);
        QVERIFY2(box.message.startsWith(QStringLiteral("Не удалось сохранить файл «%1».")
                                            .arg(QDir::toNativeSeparators(missingFolder))),
                 qPrintable(box.message));
        QCOMPARE(DocumentOf(*window).Path(), path);
        QCOMPARE(tunara::ReadDesignFile(path).bytes, old);
    }
};

}  // namespace

QObject* CreateWindowTest() {
    return new DesignFileTest;
}

#include "design_file_test.moc"
