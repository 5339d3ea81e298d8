#pragma once

#include <QWidget>

#include "ui_unit5.h"

// The About window: five centred lines crediting the program.
class TForm5 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm5(QWidget* owner = nullptr);

  private:
    Ui::TForm5 ui;
};

extern TForm5* Form5;
