#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// A text that a surface (a window's client area, a box, a menu) draws, and how to change it.
struct DrawnText {
    QString name;
    QRect area;  // where it is drawn, in the surface's coordinates
    QString text;
    std::function<void(const QString&)> setText;
};

// The texts of a surface's visible labels and buttons; pictures have none.
QList<DrawnText> LabelAndButtonTexts(QWidget& surface);
// The texts of a menu's items.
QList<DrawnText> MenuItemTexts(QMenu& menu);

struct MeasuredContrast {
    QString name;
    double contrast = 0;
};

// Reads each text's contrast from the pixels: the surface is grabbed with its texts and without
// them, so the pixels that differ are the glyphs', and each is set against the pixel under it.
// The strongest of these is the text colour's against its background (the blended edges of the
// glyphs read lower); a text that changes no pixel measures 0. The texts are put back.
QList<MeasuredContrast> MeasureContrasts(QWidget& surface, const QList<DrawnText>& texts);
