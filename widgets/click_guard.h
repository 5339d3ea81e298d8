#pragma once

#include <QAbstractButton>
#include <functional>

#include "widgets/settled_values.h"

// Runs a click handler; a failure that leaves it becomes the error box (error_box.h) and never
// unwinds through Qt's own code.
void RunGuarded(const std::function<void()>& handler);

// The same for a calculation button: the results it shows are then told to screen readers
// (result_announcer.h), unless it failed. Returns whether it ended without a failure.
bool RunCalculation(const std::function<void()>& handler);

// Binds a button's click to a window's handler through the guard; a click that ends without a
// failure settles the window's values (settled_values.h).
template <class Window>
void ConnectClick(QAbstractButton* button, Window* window, void (Window::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, window, [window, handler] {
        if (RunCalculation([window, handler] { (window->*handler)(); }))
            NotifyValuesSettled(*window);
    });
}
