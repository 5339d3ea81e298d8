#include "documents/file_commands.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

#include "designs/design_file.h"
#include "documents/design_document.h"
#include "documents/design_report.h"
#include "widgets/dialog_language.h"
#include "widgets/error_box.h"

namespace {

const QString kSave = QStringLiteral("сохранить");

// Asks for a file to write. The suffix is added before the dialog checks for an existing file, so
// that replacing one always asks first; a dialog of the system that returns the name without it
// is asked for once more here. Empty when the user cancelled.
QString AskForFileToWrite(QWidget& parent, const QString& title, const QString& suggested,
                          const QString& filter, const QString& suffix) {
    QString path;
    {
        const RussianDialogTexts russian;
        QFileDialog dialog(&parent, title, QFileInfo(suggested).absolutePath(), filter);
        dialog.setObjectName(QStringLiteral("saveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(QFileInfo(suggested).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        path = dialog.selectedFiles().constFirst();
    }
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    path += u'.' + suffix;
    if (!QFileInfo::exists(path))
        return path;
    QMessageBox box(QMessageBox::Warning, ProgramTitle(),
                    QStringLiteral("Файл «%1» уже существует. Заменить его?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, &parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* replace = box.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == replace ? path : QString();
}

}  // namespace

QString DefaultDesignFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool Save(DesignDocument& document) {
    if (document.Path().isEmpty())
        return SaveAs(document);
    return SaveTo(document, document.Path());
}

bool SaveAs(DesignDocument& document) {
    const QString& current = document.Path();
    const QString suggested =
        !current.isEmpty()
            ? current
            : QDir(DefaultDesignFolder())
                  .filePath(document.Window().windowTitle() + QStringLiteral(".tunara"));
    const QString path =
        AskForFileToWrite(document.Window(), QStringLiteral("Сохранить расчёт"), suggested,
                          QStringLiteral("Расчёты Tunara+ (*.tunara)"), QStringLiteral("tunara"));
    return !path.isEmpty() && SaveTo(document, path);
}

bool SaveTo(DesignDocument& document, const QString& path) {
    const QString problem = tunara::WriteDesignFile(path, tunara::DesignToJson(document.Capture()));
    if (!problem.isEmpty()) {
        ShowFileErrorBox(kSave, path, problem);
        return false;
    }
    document.MarkSaved(path);
    return true;
}

void CopyReport(const DesignDocument& document) {
    QGuiApplication::clipboard()->setText(ReportText(MakeReport(document)));
}

void ExportPdf(const DesignDocument& document) {
    const QString& current = document.Path();
    const QString base = !current.isEmpty() ? QFileInfo(current).completeBaseName()
                                            : document.Window().windowTitle();
    const QString folder =
        !current.isEmpty() ? QFileInfo(current).absolutePath() : DefaultDesignFolder();
    const QString path = AskForFileToWrite(document.Window(), QStringLiteral("Экспорт в PDF"),
                                           QDir(folder).filePath(base + QStringLiteral(".pdf")),
                                           QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty())
        ExportPdfTo(document, path);
}

bool ExportPdfTo(const DesignDocument& document, const QString& path) {
    const QString problem = tunara::WriteWholeFile(path, ReportPdf(MakeReport(document)));
    if (!problem.isEmpty()) {
        ShowFileErrorBox(kSave, path, problem);
        return false;
    }
    return true;
}

void Print(const DesignDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.Window().windowTitle());
    const RussianDialogTexts russian;
    QPrintDialog dialog(&printer, &document.Window());
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() == QDialog::Accepted)
        PaintReport(printer, MakeReport(document));
}

bool ReadyToReplace(DesignDocument& document) {
    if (!document.HasUnsavedWork())
        return true;
    QMessageBox box(QMessageBox::Question, ProgramTitle(),
                    QStringLiteral("В окне «%1» есть несохранённые изменения. Сохранить их "
                                   "перед тем, как открыть другой расчёт?")
                        .arg(document.Window().windowTitle()),
                    QMessageBox::NoButton, &document.Window());
    box.setObjectName(QStringLiteral("unsavedWorkBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    if (box.clickedButton() == save)
        return Save(document);
    return false;
}

void ShowFileErrorBox(const QString& what, const QString& path, const QString& problem) {
    const QString message = QStringLiteral("Не удалось %1 файл «%2».\n%3")
                                .arg(what, QDir::toNativeSeparators(path), problem);
    ShowErrorBox(ProgramTitle(), message.toStdString());
}
