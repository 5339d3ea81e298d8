#pragma once

#include <QColor>

class QPalette;
class QWidget;

// The least contrast at which a text reads (the accessibility guidelines' level AA).
inline constexpr double kReadableContrast = 4.5;

// The contrast of two colours by their relative luminance: 1 for equal ones, 21 for black on white.
double ContrastRatio(const QColor& first, const QColor& second);

// Whether a palette draws light text on dark windows, as a desktop's dark theme does.
bool IsDarkPalette(const QPalette& palette);

// A window's background colour under a palette.
using WindowBackground = QColor (*)(const QPalette& palette);

// The main window's light blue; in a dark palette the same blue as dark as the palette's windows.
QColor MainWindowBackground(const QPalette& palette);
// The button face, which the secondary windows are painted with.
QColor ButtonFaceBackground(const QPalette& palette);

// Paints a window with its background under the application's palette, keeping the palette's
// text colour wherever it reads on that background, and paints it again after every change of
// the application's palette (RecolourWindows).
void UseWindowBackground(QWidget& window, WindowBackground background);

// Follows a change of the application's palette, such as the desktop switching to a dark theme,
// in every window given a background by UseWindowBackground.
void RecolourWindows();
