// Usage: bare_window [WIDTHxHEIGHT] — a plain Qt Widgets window, the baseline for startup_bench.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("First label"), &window));
    layout->addWidget(new QLabel(QStringLiteral("Second label"), &window));
    for (int i = 1; i <= 5; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i), &window));

    // An optional client size, so that the baseline can paint as many pixels as the window it
    // is compared with; without it the layout's natural size is used.
    if (argc > 1) {
        const auto size = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$"))
                              .match(QString::fromLocal8Bit(argv[1]));
        if (size.hasMatch())
            window.resize(size.captured(1).toInt(), size.captured(2).toInt());
    }

    window.show();
    return application.exec();
}
