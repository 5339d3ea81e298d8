#include "tests/windows/text_contrast.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "widgets/window_colours.h"

namespace {

QImage Grab(QWidget& surface) {
    return surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

double StrongestContrast(const QImage& with, const QImage& without, const QRect& area) {
    double strongest = 0;
    const QRect inside = area.intersected(with.rect()).intersected(without.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb glyph = with.pixel(x, y);
            const QRgb ground = without.pixel(x, y);
            if (glyph != ground)
                strongest = std::max(strongest, ContrastRatio(QColor(glyph), QColor(ground)));
        }
    }
    return strongest;
}

template <class Control>
void AddTextsOf(QWidget& surface, QList<DrawnText>& texts) {
    for (Control* control : surface.findChildren<Control*>()) {
        if (control->text().isEmpty() || !control->isVisibleTo(&surface))
            continue;
        const QString name =
            control->objectName().isEmpty() ? control->text() : control->objectName();
        texts.append({name, QRect(control->mapTo(&surface, QPoint(0, 0)), control->size()),
                      control->text(), [control](const QString& text) { control->setText(text); }});
    }
}

}  // namespace

QList<DrawnText> LabelAndButtonTexts(QWidget& surface) {
    QList<DrawnText> texts;
    AddTextsOf<QLabel>(surface, texts);
    AddTextsOf<QAbstractButton>(surface, texts);
    return texts;
}

QList<DrawnText> MenuItemTexts(QMenu& menu) {
    // A menu fits its width to its items; held at its size, it keeps every item where it is.
    menu.setFixedSize(menu.size());
    QList<DrawnText> texts;
    for (QAction* action : menu.actions()) {
        if (!action->text().isEmpty())
            texts.append({action->text(), menu.actionGeometry(action), action->text(),
                          [action](const QString& text) { action->setText(text); }});
    }
    return texts;
}

QList<MeasuredContrast> MeasureContrasts(QWidget& surface, const QList<DrawnText>& texts) {
    const QImage with = Grab(surface);
    for (const DrawnText& text : texts)
        text.setText(QString());
    const QImage without = Grab(surface);
    for (const DrawnText& text : texts)
        text.setText(text.text);

    QList<MeasuredContrast> measured;
    for (const DrawnText& text : texts)
        measured.append({text.name, StrongestContrast(with, without, text.area)});
    return measured;
}
