#pragma once

#include <QPushButton>

// A push button whose caption breaks into centred lines at spaces when it does not fit on one.
class WrappingPushButton : public QPushButton {
    Q_OBJECT

  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
