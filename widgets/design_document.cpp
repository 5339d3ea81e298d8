#include "widgets/design_document.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "designs/design_file.h"
#include "widgets/dialog_language.h"
#include "widgets/error_box.h"
#include "widgets/field_io.h"
#include "widgets/result_announcer.h"
#include "widgets/settled_values.h"

namespace {

const QString kDesignFilter = QStringLiteral("Расчёты Tunara+ (*.tunara)");
const QString kDesignSuffix = QStringLiteral(".tunara");

// A caption as the window shows it, without the ":" or "=" that leads to its value.
QString CaptionText(const QString& text) {
    QString caption = text.simplified();
    while (caption.endsWith(u':') || caption.endsWith(u'=') || caption.endsWith(u' '))
        caption.chop(1);
    return caption;
}

QString WidgetText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text();
    return {};
}

QString WithSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

}  // namespace

DesignDocument::DesignDocument(QWidget& window, const tunara::DesignLayout& layout,
                               std::vector<std::pair<const char*, double*>> stored, QString picture,
                               std::vector<ReportGroupSource> report)
    : QObject(&window),
      window_(window),
      layout_(layout),
      stored_(std::move(stored)),
      picture_(std::move(picture)),
      report_(std::move(report)),
      announcer_(new ResultAnnouncer(window)) {
    Q_ASSERT(stored_.size() == layout_.stored.size());
}

tunara::Design DesignDocument::Capture() const {
    tunara::Design design;
    design.calculator = QLatin1String(layout_.calculator);
    for (const char* name : layout_.fields)
        design.fields.insert(QLatin1String(name),
                             window_.findChild<QLineEdit*>(QLatin1String(name))->text());
    for (const char* name : layout_.results)
        design.results.insert(QLatin1String(name),
                              window_.findChild<QLabel*>(QLatin1String(name))->text());
    for (const auto& [name, value] : stored_)
        design.stored.insert(QLatin1String(name), *value);
    return design;
}

void DesignDocument::Restore(const tunara::Design& design, const QString& path) {
    for (const char* name : layout_.fields)
        window_.findChild<QLineEdit*>(QLatin1String(name))
            ->setText(design.fields.value(QLatin1String(name)));
    for (const char* name : layout_.results)
        ShowResult(*window_.findChild<QLabel*>(QLatin1String(name)),
                   design.results.value(QLatin1String(name)));
    for (const auto& [name, value] : stored_)
        *value = design.stored.value(QLatin1String(name));
    path_ = path;
    NotifyValuesSettled(window_);
}

Report DesignDocument::MakeReport() const {
    Report report{window_.windowTitle(), picture_, {}, {}};
    for (const ReportGroupSource& source : report_) {
        ReportGroup group;
        QStringList heading;
        for (const char* name : source.heading)
            heading.append(WidgetText(*window_.findChild<QWidget*>(QLatin1String(name))));
        group.heading = heading.join(u' ').simplified();
        for (const ReportLineSource& line : source.lines)
            group.lines.append(LineOf(line));
        report.groups.append(group);
    }
    if (drawings_)
        report.drawings = drawings_();
    return report;
}

ReportLine DesignDocument::LineOf(const ReportLineSource& source) const {
    const QWidget& value = *window_.findChild<QWidget*>(QLatin1String(source.value));
    const QString caption =
        source.caption != nullptr
            ? CaptionText(WidgetText(*window_.findChild<QWidget*>(QLatin1String(source.caption))))
            : value.accessibleName();
    return {caption, WidgetText(value)};
}

DesignDocument* DesignDocumentOf(const QWidget& window) {
    return window.findChild<DesignDocument*>(QString(), Qt::FindDirectChildrenOnly);
}

QString DefaultDesignFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DesignDocument::AnnounceResults(const QList<QLabel*>& results) {
    QStringList spoken;
    for (const ReportGroupSource& group : report_) {
        for (const ReportLineSource& source : group.lines) {
            if (source.caption == nullptr ||
                !results.contains(window_.findChild<QLabel*>(QLatin1String(source.value))))
                continue;
            const ReportLine line = LineOf(source);
            spoken.append(line.caption + QStringLiteral(": ") + line.value);
        }
    }
    if (!spoken.isEmpty())
        announcer_->Announce(spoken.join(QStringLiteral(". ")));
}

void DesignDocument::Save() {
    if (path_.isEmpty())
        SaveAs();
    else
        SaveTo(path_);
}

void DesignDocument::SaveAs() {
    const QString suggested =
        !path_.isEmpty()
            ? path_
            : QDir(DefaultDesignFolder()).filePath(window_.windowTitle() + kDesignSuffix);
    const RussianDialogTexts russian;
    const QString path =
        WithSuffix(QFileDialog::getSaveFileName(&window_, QStringLiteral("Сохранить расчёт"),
                                                suggested, kDesignFilter),
                   kDesignSuffix);
    if (!path.isEmpty())
        SaveTo(path);
}

bool DesignDocument::SaveTo(const QString& path) {
    const QString problem = tunara::WriteDesignFile(path, tunara::DesignToJson(Capture()));
    if (!problem.isEmpty()) {
        ShowFileErrorBox(QStringLiteral("сохранить"), path, problem);
        return false;
    }
    path_ = path;
    return true;
}

void DesignDocument::CopyReport() const {
    QGuiApplication::clipboard()->setText(ReportText(MakeReport()));
}

QByteArray ReportPdf(const Report& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.title);
        writer.setCreator(ProgramTitle());
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The resolution a printer is given by Печать… (QPrinter::HighResolution writing a PDF):
        // text is measured at it, so the PDF wraps its lines as the printed page does.
        writer.setResolution(1200);
        PaintReport(writer, report);
    }
    return bytes;
}

void DesignDocument::ExportPdf() {
    const QString base =
        !path_.isEmpty() ? QFileInfo(path_).completeBaseName() : window_.windowTitle();
    const QString folder =
        !path_.isEmpty() ? QFileInfo(path_).absolutePath() : DefaultDesignFolder();
    const RussianDialogTexts russian;
    const QString path = WithSuffix(
        QFileDialog::getSaveFileName(&window_, QStringLiteral("Экспорт в PDF"),
                                     QDir(folder).filePath(base + QStringLiteral(".pdf")),
                                     QStringLiteral("PDF (*.pdf)")),
        QStringLiteral(".pdf"));
    if (!path.isEmpty())
        ExportPdfTo(path);
}

bool DesignDocument::ExportPdfTo(const QString& path) {
    const QString problem = tunara::WriteWholeFile(path, ReportPdf(MakeReport()));
    if (!problem.isEmpty()) {
        ShowFileErrorBox(QStringLiteral("сохранить"), path, problem);
        return false;
    }
    return true;
}

void DesignDocument::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(window_.windowTitle());
    const RussianDialogTexts russian;
    QPrintDialog dialog(&printer, &window_);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() == QDialog::Accepted)
        PaintReport(printer, MakeReport());
}

void ShowFileErrorBox(const QString& what, const QString& path, const QString& problem) {
    const QString message = QStringLiteral("Не удалось %1 файл «%2».\n%3")
                                .arg(what, QDir::toNativeSeparators(path), problem);
    ShowErrorBox(ProgramTitle(), message.toStdString());
}
