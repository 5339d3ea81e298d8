#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// What the error box showed, captured while it was open.
struct ErrorBoxSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    int buttons = 0;
    // The whole message: the box's description when the shown text is shortened, else its text.
    QString message;
    QString description;      // the description a screen reader reads
    QString copied;           // what Ctrl+C in the box put on the clipboard, when asked for
    bool fitsScreen = false;  // the box lies inside its screen's available area
};

// Whether to press Ctrl+C in the box before closing it; that replaces the clipboard's text.
enum class CopyFromBox { No, Yes };

// Runs an action (a click) and, if it opens a modal box, records the box, hands it to whileOpen
// when given, and presses its OK button, as a user would. At most one box is expected.
ErrorBoxSeen RunAndCloseErrorBox(const std::function<void()>& action,
                                 CopyFromBox copy = CopyFromBox::No,
                                 const std::function<void(QMessageBox&)>& whileOpen = {});
