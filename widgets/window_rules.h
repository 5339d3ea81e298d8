#pragma once

#include <QSize>

#include "widgets/window_colours.h"

class QWidget;

// What every window of the program shares. Layouts are drawn for 96 dpi with the Windows frame
// of the original design (8 px borders, a 23 px caption), so an outer size of 512 × 681 leaves a
// client area of 496 × 642 for the controls.
inline constexpr QSize kFrameExtent(16, 39);

// Sets up a window built from its layout data: frame without a maximise box, client size from
// the outer size, background colour (following the desktop's theme), fonts in pixels, entry fields
// without a length limit, Enter clicking a focused button, and a scrolling client area as large as
// the controls.
void ApplyWindowRules(QWidget& window, QWidget& clientArea, QSize outerSize,
                      WindowBackground background);

// Makes a window's scrolling client area exactly as large as the controls it holds, so that
// scroll bars reach every control, a widened result label included.
void CoverControls(QWidget& clientArea);

// Gives a window's labels the size of their text, as its first showing does (done again, it finds
// the sizes already measured).
void FitLabelsToText(QWidget& window);

// Places a window as its first showing does: on its screen (the primary screen for the main
// window, the main window's screen for the others), shrunk to the screen's available area when
// larger, its controls then reached by scrolling, and its outer frame centred in that area. Qt
// marks the window as placed, so showing it later leaves it where it is.
void PlaceOnScreen(QWidget& window);

// Shows a window the way every navigation button does: a hidden window becomes visible (at its
// first showing its labels take the size of their text and it is placed on its screen); then,
// hidden or not, it is raised and activated. A minimised window stays minimised: it is raised but
// not activated, since activating would restore it.
void ShowWindow(QWidget& window);
