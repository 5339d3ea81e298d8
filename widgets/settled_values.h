#pragma once

#include <functional>

class QWidget;

// A calculator window's values have settled when a click of a calculation button ends without a
// failure, or when a design is opened in the window. Whatever shows them (the plot) follows then,
// and not after a click that failed half-way, which leaves some values new and some old.
void NotifyValuesSettled(QWidget& window);

// Calls `listener` each time the window's values settle, for as long as the window lives.
void OnValuesSettled(QWidget& window, std::function<void()> listener);
