#pragma once

#include <QString>

class DesignDocument;
class QWidget;

// The Файл menu's commands on a calculator window's design. Each failure ends in one error box
// that names the file and says why; the file that was there stays whole.

// Saves to the window's file, asking for one the first time. Returns whether the design was
// saved (not when the user cancelled the dialog or the save failed).
bool Save(DesignDocument& document);
bool SaveAs(DesignDocument& document);
void CopyReport(const DesignDocument& document);
void ExportPdf(const DesignDocument& document);
void Print(const DesignDocument& document);

// Writes the design to a file; shows the error box and returns false when it cannot.
bool SaveTo(DesignDocument& document, const QString& path);
// Writes the PDF report to a file; likewise.
bool ExportPdfTo(const DesignDocument& document, const QString& path);

// Before another design replaces the window's: where the window holds unsaved work, asks whether
// to save it first (Сохранить, Не сохранять, Отмена), naming the window. Returns whether to go on:
// not after Отмена, nor when the save was cancelled or failed.
bool ReadyToReplace(DesignDocument& document);

// Where the file dialogs start before a design has a file: the user's documents folder, or the
// home folder where there is none.
QString DefaultDesignFolder();

// The error box for a file that could not be opened or saved: what was asked, the file, and why.
void ShowFileErrorBox(const QString& what, const QString& path, const QString& problem);
