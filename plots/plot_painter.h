#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include "plots/figure.h"

class QPainter;
class QPalette;

// The one painter of the calculators' plots: the plot window, the report's pages (PDF and paper)
// and the saved picture all draw through it, as vectors (paths and text) wherever the device
// keeps them.

struct PlotColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor frame;
    QColor curves[3];  // in the order of a panel's curves; a mark takes the second
};

// On screen: the theme's base and text colours (black or white text where the theme's would not
// read), curve colours light on a dark theme and dark on a light one.
PlotColours ScreenPlotColours(const QPalette& palette);
// On paper and in the PDF: black on white.
PlotColours PaperPlotColours();

// The figure's panels one above another, each filling its share of `area`; more than two of
// them go two to a row where the area is wider than high. `font` is the text's
// size on the device; titles are bold, and line widths follow the font's height.
void PaintFigure(QPainter& painter, const QRectF& area, const tunara::plots::Figure& figure,
                 const PlotColours& colours, const QFont& font);

// One panel: its title, axes with their captions and ticks, curves, legend, marks, rules and
// notes; or the title and the sentence saying why it cannot be drawn.
void PaintPanel(QPainter& painter, const QRectF& area, const tunara::plots::Panel& panel,
                const PlotColours& colours, const QFont& font);

// The height a panel wants for a width, on paper.
inline constexpr double kPanelHeightPerWidth = 0.62;
