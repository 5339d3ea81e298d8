#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "designs/design.h"
#include "designs/design_layouts.h"
#include "widgets/design_report.h"

class QLabel;
class QWidget;
class ResultAnnouncer;

// Where a report line of a window comes from: an entry field (its caption is the field's
// accessible name) or a result label with the label that captions it.
struct ReportLineSource {
    const char* value;
    const char* caption = nullptr;
};

// A group of a window's report: its heading, read from the window's labels or buttons (joined by
// spaces), and its lines.
struct ReportGroupSource {
    std::vector<const char*> heading;
    std::vector<ReportLineSource> lines;
};

// A calculator window's design: what it saves, opens, copies and prints. The window hands over
// its layout (design_layouts.h), where its stored values live, and how its report reads.
class DesignDocument : public QObject {
    Q_OBJECT

  public:
    DesignDocument(QWidget& window, const tunara::DesignLayout& layout,
                   std::vector<std::pair<const char*, double*>> stored, QString picture,
                   std::vector<ReportGroupSource> report);

    const tunara::DesignLayout& Layout() const { return layout_; }

    // The window's state now, and a design put back whole (read by DesignFromJson, so it holds
    // every name of the layout). The file it came from is where Сохранить writes next.
    tunara::Design Capture() const;
    void Restore(const tunara::Design& design, const QString& path);

    Report MakeReport() const;

    // Where the report's drawings come from (the plots), asked each time a report is made.
    void SetReportDrawings(std::function<QList<ReportDrawing>()> drawings) {
        drawings_ = std::move(drawings);
    }

    // The Файл menu's commands. Each failure ends in one error box.
    void Save();
    void SaveAs();
    void CopyReport() const;
    void ExportPdf();
    void Print();

    // Writes the design to a file; shows the error box and returns false when it cannot.
    bool SaveTo(const QString& path);
    // Writes the PDF report to a file; likewise.
    bool ExportPdfTo(const QString& path);

    const QString& Path() const { return path_; }

    // Tells screen readers the results a calculation has just shown, each with its caption.
    void AnnounceResults(const QList<QLabel*>& results);

  private:
    // A line of the report, its caption and value read from the window as it is now.
    ReportLine LineOf(const ReportLineSource& source) const;

    QWidget& window_;
    const tunara::DesignLayout& layout_;
    std::vector<std::pair<const char*, double*>> stored_;
    QString picture_;
    std::vector<ReportGroupSource> report_;
    QString path_;
    ResultAnnouncer* announcer_;
    std::function<QList<ReportDrawing>()> drawings_;
};

// Where the file dialogs start before a design has a file: the user's documents folder, or the
// home folder where there is none.
QString DefaultDesignFolder();

// The document of a calculator window; null for a window without one (the main window, About).
DesignDocument* DesignDocumentOf(const QWidget& window);

// The PDF report of a window, as the bytes of a PDF file.
QByteArray ReportPdf(const Report& report);

// The error box for a file that could not be opened or saved: what was asked, the file, and why.
void ShowFileErrorBox(const QString& what, const QString& path, const QString& problem);
