#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "numbers/error_text.h"

void ShowErrorBox(const QString& title, std::string_view message) {
    const std::string text = tunara::ErrorBoxText(message);
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focus = activeWindow ? activeWindow->focusWidget() : nullptr;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
}
