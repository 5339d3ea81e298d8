#include "app/unit1.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/secondary_windows.h"
#include "app/support_address.h"
#include "app/unit5.h"
#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "documents/file_menu.h"
#include "widgets/click_guard.h"
#include "widgets/pictures.h"
#include "widgets/window_rules.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : QWidget(owner) {
    ui.setupUi(this);
    ui.Image1->setPixmap(LoadPicture(QStringLiteral("varactor_schemes")));
    ui.Image2->setPixmap(LoadPicture(QStringLiteral("patent_capacitor")));
    ui.Button5->setText(ui.Button5->text() + SupportAddressShortForm());
    ApplyWindowRules(*this, *ui.clientArea, QSize(1100, 780), MainWindowBackground);

    ConnectClick(ui.Button1, this, &TForm1::Button1Click);
    ConnectClick(ui.Button2, this, &TForm1::Button2Click);
    ConnectClick(ui.Button6, this, &TForm1::Button6Click);
    ConnectClick(ui.Button4, this, &TForm1::Button4Click);
    ConnectClick(ui.Button5, this, &TForm1::Button5Click);
    AddFileMenu(*this, nullptr);
    AcceptDesignDrops(*this);
}

void TForm1::Button1Click() {
    ShowWindow(VaractorWindow());
}

void TForm1::Button2Click() {
    ShowWindow(TunableCircuitWindow());
}

void TForm1::Button6Click() {
    ShowWindow(LinearisationWindow());
}

void TForm1::Button4Click() {
    ShowWindow(AboutWindow());
}

void TForm1::Button5Click() {
    // The desktop opens the page in the user's browser; whether it could is not ours to report.
    QDesktopServices::openUrl(QUrl(SupportAddress()));
}
