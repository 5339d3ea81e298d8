#include "tests/windows/error_box_watcher.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>
#include <QTimer>

ErrorBoxSeen RunAndCloseErrorBox(const std::function<void()>& action, CopyFromBox copy,
                                 const std::function<void(QMessageBox&)>& whileOpen) {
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
        seen.description =
            QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        seen.fitsScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        if (copy == CopyFromBox::Yes) {
            QGuiApplication::clipboard()->clear();
            QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            seen.copied = QGuiApplication::clipboard()->text();
        }
        if (whileOpen)
            whileOpen(*box);
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start();
    action();
    return seen;
}
