#include "widgets/click_guard.h"

#include "widgets/error_box.h"
#include "widgets/result_announcer.h"

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCaughtFailure();
    }
}

bool RunCalculation(const std::function<void()>& handler) {
    ResultsOfClick results;
    try {
        handler();
    } catch (...) {
        ReportCaughtFailure();
        return false;
    }
    results.Announce();
    return true;
}
