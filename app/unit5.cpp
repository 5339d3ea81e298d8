#include "app/unit5.h"

#include "app/window_rules.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* owner) : QWidget(owner) {
    ui.setupUi(this);
    ApplyWindowRules(*this, *ui.clientArea, QSize(217, 214), ButtonFaceBackground());
    // Our credit lines have their own widths: each is centred across the window.
    const int clientWidth = (QSize(217, 214) - kFrameExtent).width();
    for (QLabel* line : {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5})
        line->move((clientWidth - line->width()) / 2, line->y());
}
