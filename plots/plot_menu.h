#pragma once

#include <functional>

#include "plots/figure.h"

class DesignDocument;
class PlotWindow;
class QWidget;

// How to draw a calculator's plot from its values as they were when taken.
using FigureOfValues = std::function<tunara::plots::Figure()>;
// Takes the window's values as they are now.
using TakeFigureOfValues = std::function<FigureOfValues()>;

// Puts the График menu beside the window's Файл menu, with Показать график (Ctrl+G), and the plot
// after the lines of the window's report (PDF and paper). The plot shows the values taken when
// the menu is added and again each time they settle (a completed click, an opened design): a click
// that fails leaves it as it was. The plot window is made the first time it is asked for.
void AddPlotMenu(QWidget& window, DesignDocument* document, TakeFigureOfValues take);

// Shows the window's plot, making its window the first time.
void ShowPlot(QWidget& window);

// The window's plot window; null until it is first asked for.
PlotWindow* PlotWindowOf(const QWidget& window);
