#pragma once

#include <QWidget>

#include "calculators/varactor.h"
#include "ui_unit2.h"

class DesignDocument;

// The varactor window: the capacitance at a second bias (upper half) and the capacitance overlap
// ratio over a bias interval (lower half). The halves share nothing.
class TForm2 : public QWidget {
    Q_OBJECT

  public:
    using StoredValues = tunara::VaractorValues;

    explicit TForm2(QWidget* owner = nullptr);

    void Button1Click();
    void Button2Click();

    const StoredValues& Stored() const { return stored_; }
    // What the Файл menu saves, opens, copies and prints.
    DesignDocument& Document() const { return *document_; }

  private:
    Ui::TForm2 ui;
    StoredValues stored_;
    DesignDocument* document_ = nullptr;
};

extern TForm2* Form2;
