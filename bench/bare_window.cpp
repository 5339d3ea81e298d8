// bare_window: a plain Qt Widgets window at its natural size, the baseline for startup_bench.
// Built a second time as bare_window_large, the same window at the main window's size, which
// shows what the size of a window alone costs at start-up.

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* layout = new QFormLayout(&window);
    for (int i = 1; i <= 3; ++i)
        layout->addRow(new QLabel(QStringLiteral("Field %1").arg(i)), new QLineEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Compute")));
    buttons->addWidget(new QPushButton(QStringLiteral("Clear")));
    layout->addRow(buttons);
#ifdef BARE_WINDOW_SIZE
    window.resize(BARE_WINDOW_SIZE);
#endif

    window.show();
    return application.exec();
}
