#pragma once

#include <QAbstractButton>
#include <functional>

// Runs a click handler; a failure that leaves it becomes the error box (error_box.h) and never
// unwinds through Qt's own code.
void RunGuarded(const std::function<void()>& handler);

// The same for a calculation button: the results it shows are then told to screen readers
// (result_announcer.h), unless it failed.
void RunCalculation(const std::function<void()>& handler);

// Binds a button's click to a window's handler through the guard.
template <class Window>
void ConnectClick(QAbstractButton* button, Window* window, void (Window::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, window, [window, handler] {
        RunCalculation([window, handler] { (window->*handler)(); });
    });
}
