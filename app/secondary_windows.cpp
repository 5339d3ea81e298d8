#include "app/secondary_windows.h"

#include "app/unit5.h"
#include "calculators/unit2.h"
#include "calculators/unit3.h"
#include "calculators/unit4.h"
#include "numbers/arithmetic_mode.h"

namespace {

QWidget* owner = nullptr;

template <class Window>
Window& CreatedOnce(Window*& reference) {
    if (reference == nullptr) {
        reference = new Window(owner);
        // Window creation runs system code that may touch the floating-point control word.
        tunara::ResetArithmetic();
    }
    return *reference;
}

}  // namespace

TForm2& VaractorWindow() {
    return CreatedOnce(Form2);
}

TForm3& TunableCircuitWindow() {
    return CreatedOnce(Form3);
}

TForm4& LinearisationWindow() {
    return CreatedOnce(Form4);
}

TForm5& AboutWindow() {
    return CreatedOnce(Form5);
}

void SetSecondaryWindowsOwner(QWidget* mainWindow) {
    owner = mainWindow;
}
