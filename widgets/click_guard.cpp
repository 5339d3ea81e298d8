#include "widgets/click_guard.h"

#include "widgets/error_box.h"

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCaughtFailure();
    }
}
