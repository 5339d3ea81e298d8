#include "tests/windows/error_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTimer>

ErrorBoxSeen RunAndCloseErrorBox(const std::function<void()>& action) {
    ErrorBoxSeen seen;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        watcher.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.textFormat = box->textFormat();
        seen.modality = box->windowModality();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.message =
            box->accessibleDescription().isEmpty() ? box->text() : box->accessibleDescription();
        seen.fitsScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start();
    action();
    return seen;
}
