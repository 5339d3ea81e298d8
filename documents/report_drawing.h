#pragma once

#include <functional>

class QPainter;
class QRectF;

// A drawing after a report's lines (a plot of the calculator): as wide as the page's text, as
// high as its share of that width, painted as vectors.
struct ReportDrawing {
    double heightPerWidth = 0.6;
    std::function<void(QPainter& painter, const QRectF& place)> paint;
};
