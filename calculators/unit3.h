#pragma once

#include <QWidget>

#include "ui_unit3.h"

class DesignDocument;

// The tunable-circuit window: four design steps, each reading the stored values of the steps
// before it, whatever they hold, in any order the user presses them.
class TForm3 : public QWidget {
    Q_OBJECT

  public:
    // Values kept between clicks, zero at start, in the units their names give (Hz, Ω, H, F, pF).
    struct StoredValues {
        double FreqLowMHz = 0;
        double FreqHighMHz = 0;
        double CircuitResistance = 0;
        double FreqLowHz = 0;
        double FreqHighHz = 0;
        double FreqOverlap = 0;
        double CapOverlap = 0;
        double LossResistance = 0;
        double CoilMinInductance = 0;
        double CoilInductanceUH = 0;
        double CircuitCapAtFreqHigh = 0;
        double TunableCapMin = 0;
        double VaractorCapMinPF = 0;
        double CapC3PF = 0;
        double CapC4 = 0;
        double VaractorCapMaxPF = 0;
        bool operator==(const StoredValues&) const = default;
    };

    explicit TForm3(QWidget* owner = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    const StoredValues& Stored() const { return stored_; }
    // What the Файл menu saves, opens, copies and prints.
    DesignDocument& Document() const { return *document_; }

  private:
    Ui::TForm3 ui;
    StoredValues stored_;
    DesignDocument* document_ = nullptr;
};

extern TForm3* Form3;
