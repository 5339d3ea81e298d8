#pragma once

#include <QColor>
#include <QSize>

class QWidget;

// What every window of the program shares. Layouts are drawn for 96 dpi with the Windows frame
// of the original design (8 px borders, a 23 px caption), so an outer size of 512 × 681 leaves a
// client area of 496 × 642 for the controls.
inline constexpr QSize kFrameExtent(16, 39);

// The colours the windows use: the main window's, and the button face of the secondary ones.
QColor MainWindowBackground();
QColor ButtonFaceBackground();

// Sets up a window built from its layout data: frame without a maximise box, client size from
// the outer size, background colour, fonts in pixels, entry fields without a length limit, Enter
// clicking a focused button, and a scrolling client area as large as the controls.
void ApplyWindowRules(QWidget& window, QWidget& clientArea, QSize outerSize,
                      const QColor& background);

// Makes a window's scrolling client area exactly as large as the controls it holds, so that
// scroll bars reach every control, a widened result label included.
void CoverControls(QWidget& clientArea);

// Gives a window's labels the size of their text, as its first showing does (done again, it finds
// the sizes already measured).
void FitLabelsToText(QWidget& window);

// Centres a window's outer frame on the desktop, as its first showing does. Qt marks the window
// as placed, so showing it later leaves it there.
void CentreOnDesktop(QWidget& window);

// Shows a window the way every navigation button does: a hidden window becomes visible (at its
// first showing its labels take the size of their text and it is centred on the desktop); then,
// hidden or not, it is raised and activated. A minimised window stays minimised: it is raised but
// not activated, since activating would restore it.
void ShowWindow(QWidget& window);
