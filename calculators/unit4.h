#pragma once

#include <QWidget>

#include "calculators/linearisation.h"
#include "ui_unit4.h"

class DesignDocument;

// The linearisation window: the range of the extra resistor that makes a linear potentiometer
// tune the varactors evenly.
class TForm4 : public QWidget {
    Q_OBJECT

  public:
    using StoredValues = tunara::LinearisationValues;

    explicit TForm4(QWidget* owner = nullptr);

    void Button1Click();

    const StoredValues& Stored() const { return stored_; }
    // What the Файл menu saves, opens, copies and prints.
    DesignDocument& Document() const { return *document_; }

  private:
    Ui::TForm4 ui;
    StoredValues stored_;
    DesignDocument* document_ = nullptr;
};

extern TForm4* Form4;
