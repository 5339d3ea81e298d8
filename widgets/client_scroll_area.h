#pragma once

#include <QScrollArea>

// The scroll area that holds a window's controls. Its size hint is what a plain scroll area
// gives, less the cap of a few dozen lines of the default font: measuring that font would load
// it, at the first showing of every window, although no control uses it. Nothing reads the hint
// (the window has its own size and the area fills it), except the frame's layout.
class ClientScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override;
};
