#pragma once

#include <QWidget>

#include "ui_unit2.h"

class DesignDocument;

// The varactor window: the capacitance at a second bias (upper half) and the capacitance overlap
// ratio over a bias interval (lower half). The halves share nothing.
class TForm2 : public QWidget {
    Q_OBJECT

  public:
    // Values kept between clicks, zero at start: volts, picofarads, and the ratio K.
    struct StoredValues {
        double BiasU1 = 0;
        double BiasU2 = 0;
        double CapacitanceAtU1 = 0;
        double CapacitanceAtU2 = 0;
        double BarrierPotential = 0;
        double BiasLow = 0;
        double BiasHigh = 0;
        double RangeBarrierPotential = 0;
        double OverlapRatio = 0;
        bool operator==(const StoredValues&) const = default;
    };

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
