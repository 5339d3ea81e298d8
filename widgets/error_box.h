#pragma once

#include <QString>
#include <string_view>

// The program's title: the main window's caption and the error box's.
inline QString ProgramTitle() {
    return QStringLiteral("Tunara+");
}

// The error box: the message (with its full stop), the program's title as caption, the critical
// icon and one OK button, modal for the whole application. The message is shown as plain text,
// so a typed "<b>" stays as typed. A message too long for the screen shows its beginning and end;
// Ctrl+C copies the whole message and screen readers find it in the box's description.
// Afterwards the window that was active is active again.
void ShowErrorBox(const QString& title, std::string_view message);

// Shows the error box for the failure being caught, with the program's title as its caption;
// call it only from a catch block. The click it ended is over when the box closes.
void ReportCaughtFailure();
