#pragma once

#include <QAbstractButton>
#include <functional>

// Runs a click handler; a failure that leaves it becomes the error box (error_box.h) and never
// unwinds through Qt's own code.
void RunGuarded(const std::function<void()>& handler);

// Binds a button's click to a window's handler through the guard.
template <class Window>
void ConnectClick(QAbstractButton* button, Window* window, void (Window::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, window, [window, handler] {
        RunGuarded([window, handler] { (window->*handler)(); });
    });
}
