#pragma once

#include <QWidget>

#include "ui_unit1.h"

// The main window: the four navigation buttons, the support button and two reference diagrams.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* owner = nullptr);

    void Button1Click();
    void Button2Click();
    void Button6Click();
    void Button4Click();
    void Button5Click();

  private:
    Ui::TForm1 ui;
};

extern TForm1* Form1;
