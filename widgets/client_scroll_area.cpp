#include "widgets/client_scroll_area.h"

#include <QScrollBar>

QSize ClientScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    QSize hint(frame, frame);
    if (const QWidget* controls = widget())
        hint += widgetResizable() ? controls->sizeHint() : controls->size();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        hint.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        hint.rheight() += horizontalScrollBar()->sizeHint().height();
    return hint;
}
