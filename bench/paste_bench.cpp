// A 1 MB text pasted into an entry field, then a click: how long until the error box is up,
// whether the box fits on the screen and holds the whole message for copying and for screen
// readers, how quickly the program answers afterwards, and its resident memory before, during
// and after. Runs the real windows in-process; give -platform xcb (with a display) or let it use
// the offscreen platform.
//
//   paste_bench [-n ROUNDS]    (default 10)
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "calculators/unit4.h"
#include "numbers/arithmetic_mode.h"
#include "numbers/number_text.h"

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long kb = 0;
    while (std::getline(status, line))
        std::sscanf(line.c_str(), "VmRSS: %ld", &kb);
    return kb;
}

double Ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Round {
    double pasteMs = 0;
    double clickToBoxMs = 0;
    double boxClosedToIdleMs = 0;
    double keyInHugeFieldMs = 0;
    double clickAfterwardsMs = 0;
    bool fits = false;
    bool wholeMessage = false;
    long boxRssKb = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int rounds = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    tunara::ResetArithmetic();
    Application application(argc, argv);
    tunara::SetDecimalSeparator('.');
    TForm4 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));

    QString text;
    while (text.size() < (1 << 20))
        text += QStringLiteral("Ёмкость 1,5E3 <b>x</b> ");
    text.truncate(1 << 20);
    const QString message =
        QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value.");

    const long rssStart = ResidentKb();
    std::vector<Round> results;
    QElapsedTimer clock;
    for (int r = 0; r < rounds; ++r) {
        Round round;
        // Everything as a user does it, keys only: the field's undo history grows as it would.
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QApplication::processEvents();
        clock.start();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();  // the field repaints with its new text
        round.pasteMs = Ms(clock.nsecsElapsed());
        if (field->text() != text) {
            std::fprintf(stderr, "the field does not hold the pasted text\n");
            return 1;
        }

        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            watcher.stop();
            round.clickToBoxMs = Ms(clock.nsecsElapsed());
            round.fits = box->screen()->availableGeometry().contains(box->frameGeometry());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_C,
                            Qt::ControlModifier);
            round.wholeMessage = accessible->text(QAccessible::Description) == message &&
                                 QGuiApplication::clipboard()->text() == message;
            round.boxRssKb = ResidentKb();
            box->button(QMessageBox::Ok)->click();
            clock.start();
        });
        watcher.start();
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        round.boxClosedToIdleMs = Ms(clock.nsecsElapsed());

        // One more character typed into the huge field, repainted.
        clock.start();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_5);
        QApplication::processEvents();
        round.keyInHugeFieldMs = Ms(clock.nsecsElapsed());

        // An ordinary click afterwards.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("100"));
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        round.clickAfterwardsMs = Ms(clock.nsecsElapsed());
        results.push_back(round);
    }
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    const long rssEnd = ResidentKb();

    auto column = [&](double Round::*member) {
        std::vector<double> values;
        for (const Round& round : results)
            values.push_back(round.*member);
        return std::pair(Median(values), *std::max_element(values.begin(), values.end()));
    };
    long boxRssMax = 0;
    bool allFit = true, allWhole = true;
    for (const Round& round : results) {
        boxRssMax = std::max(boxRssMax, round.boxRssKb);
        allFit = allFit && round.fits;
        allWhole = allWhole && round.wholeMessage;
    }
    std::printf("1 MB paste, %d rounds on the %s platform (median / max, ms)\n", rounds,
                qPrintable(QGuiApplication::platformName()));
    const std::pair<const char*, double Round::*> rows[] = {
        {"paste and repaint", &Round::pasteMs},
        {"click until the error box is up", &Round::clickToBoxMs},
        {"box closed until idle", &Round::boxClosedToIdleMs},
        {"one key typed into the 1 MB field", &Round::keyInHugeFieldMs},
        {"an ordinary click afterwards", &Round::clickAfterwardsMs},
    };
    for (const auto& [name, member] : rows) {
        const auto [median, most] = column(member);
        std::printf("  %-36s %9.1f %9.1f\n", name, median, most);
    }
    std::printf("  box fits on the screen: %s; whole message copied and described: %s\n",
                allFit ? "yes" : "NO", allWhole ? "yes" : "NO");
    std::printf("  resident memory: %ld kB before, %ld kB at most with a box up, %ld kB after\n",
                rssStart, boxRssMax, rssEnd);
    const bool fast = column(&Round::clickToBoxMs).second < 1000;
    return fast && allFit && allWhole ? 0 : 1;
}
