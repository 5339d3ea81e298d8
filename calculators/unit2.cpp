#include "calculators/unit2.h"

#include "calculators/descriptions.h"
#include "calculators/varactor.h"
#include "calculators/varactor_curves.h"
#include "documents/design_document.h"
#include "documents/file_menu.h"
#include "plots/plot_menu.h"
#include "widgets/click_guard.h"
#include "widgets/field_io.h"
#include "widgets/window_rules.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* owner) : QWidget(owner) {
    ui.setupUi(this);
    ApplyWindowRules(*this, *ui.clientArea, QSize(512, 681), ButtonFaceBackground);
    ConnectClick(ui.Button1, this, &TForm2::Button1Click);
    ConnectClick(ui.Button2, this, &TForm2::Button2Click);
    document_ = new DesignDocument(*this, kVaractorDescription, stored_);
    AddFileMenu(*this, document_);
    // The plot: its menu, its window, its page of the report.
    AddPlotMenu(*this, document_, [this] {
        return FigureOfValues([in = stored_] { return tunara::VaractorFigure(in); });
    });
    AcceptDesignDrops(*this);
}

// Each field is converted and stored before the next is read: a failure leaves the earlier
// fields stored and everything later untouched.

void TForm2::Button1Click() {
    stored_.BiasU1 = ReadStoredValue(*ui.Edit1);
    stored_.CapacitanceAtU1 = ReadStoredValue(*ui.Edit2);
    stored_.BiasU2 = ReadStoredValue(*ui.Edit3);
    stored_.BarrierPotential = ReadStoredValue(*ui.Edit4);
    stored_.CapacitanceAtU2 = tunara::CapacitanceAtBias(stored_.BiasU1, stored_.CapacitanceAtU1,
                                                        stored_.BiasU2, stored_.BarrierPotential);
    ShowResult(*ui.Label6, tunara::Extended(stored_.CapacitanceAtU2));
}

void TForm2::Button2Click() {
    stored_.BiasLow = ReadStoredValue(*ui.Edit5);
    stored_.BiasHigh = ReadStoredValue(*ui.Edit6);
    stored_.RangeBarrierPotential = ReadStoredValue(*ui.Edit7);
    stored_.OverlapRatio = tunara::CapacitanceOverlap(stored_.BiasLow, stored_.BiasHigh,
                                                      stored_.RangeBarrierPotential);
    ShowResult(*ui.Label17, tunara::Extended(stored_.OverlapRatio));
}
