#pragma once

#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

// What a calculator window shows, in its order and its groups: the copied text of "Копировать
// расчёт", the PDF and the printed page.
struct ReportLine {
    QString caption;  // with its unit, as the window shows it
    QString value;    // the field's text as typed, or the result as shown
};

struct ReportGroup {
    QString heading;  // empty where the window has one group only
    QList<ReportLine> lines;
};

// A drawing after the report's lines (a plot of the calculator): as wide as the page's text, as
// high as its share of that width, painted as vectors.
struct ReportDrawing {
    double heightPerWidth = 0.6;
    std::function<void(QPainter& painter, const QRectF& place)> paint;
};

struct Report {
    QString title;    // the window's title
    QString picture;  // the window's diagram, by its name in assets/; empty for none
    QList<ReportGroup> groups;
    QList<ReportDrawing> drawings;  // on paper only, not in the copied text
};

// The report as plain text, ready to paste into a message: the title, then a blank line before
// each group, its heading and a "caption: value" line for each field and result.
QString ReportText(const Report& report);

// Lays the report out on the device's pages (A4 or the printer's paper): the title, the diagram,
// the groups as in ReportText, the drawings, and the program's name and version at the foot of
// each page.
// Text stays text, so a PDF reader finds and copies every number.
void PaintReport(QPagedPaintDevice& device, const Report& report);
