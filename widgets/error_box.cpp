#include "widgets/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "numbers/error_text.h"
#include "numbers/failures.h"
#include "widgets/shown_message.h"

namespace {

// The message box, showing as much of the message as fits on the screen (shown_message.h). The
// whole message is its accessible description whenever the shown text differs, and Ctrl+C copies
// it, however long it is.
class ErrorBox : public QMessageBox {
  public:
    ErrorBox(const QString& title, const QString& message)
        : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok), message_(message) {
        setTextFormat(Qt::PlainText);
        const QScreen* screen = QApplication::primaryScreen();
        const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
        const QString shown = ShownMessage(message, fontMetrics(), std::min(400, screenWidth / 2));
        setText(shown);
        if (shown != message)
            setAccessibleDescription(message);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(message_);
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

  private:
    QString message_;
};

}  // namespace

void ShowErrorBox(const QString& title, std::string_view message) {
    const std::string text = tunara::ErrorBoxText(message);
    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focus = activeWindow ? activeWindow->focusWidget() : nullptr;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    ErrorBox box(title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
}

void ReportCaughtFailure() {
    try {
        throw;
    } catch (const tunara::Exception& failure) {
        ShowErrorBox(ProgramTitle(), failure.Message());  // may hold a NUL byte
    } catch (const std::exception& failure) {
        ShowErrorBox(ProgramTitle(), failure.what());
    } catch (...) {
        ShowErrorBox(ProgramTitle(), "Unknown failure");
    }
}
