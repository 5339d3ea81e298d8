#pragma once

class QWidget;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

// The secondary windows are built when first opened, so that start-up builds the main window
// alone. Each is then owned by the main window, which gives it no taskbar entry of its own, and
// lives until the program ends. Its program-wide reference (Form2 to Form5) is null until then
// and valid afterwards; whoever needs a window takes it from here.
TForm2& VaractorWindow();
TForm3& TunableCircuitWindow();
TForm4& LinearisationWindow();
TForm5& AboutWindow();

// The main window, which owns each secondary window built from then on; set once it exists.
void SetSecondaryWindowsOwner(QWidget* owner);
