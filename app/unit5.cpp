#include "app/unit5.h"

#include "widgets/window_rules.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* owner) : QWidget(owner) {
    ui.setupUi(this);
    ApplyWindowRules(*this, *ui.clientArea, QSize(217, 214), ButtonFaceBackground);
}
