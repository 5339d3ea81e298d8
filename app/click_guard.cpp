#include "app/click_guard.h"

#include <exception>

#include "app/application.h"
#include "numbers/failures.h"

void ReportCaughtFailure() {
    try {
        throw;
    } catch (const tunara::Exception& failure) {
        Application::Instance().ReportFailure(failure.Message());  // may hold a NUL byte
    } catch (const std::exception& failure) {
        Application::Instance().ReportFailure(failure.what());
    } catch (...) {
        Application::Instance().ReportFailure("Unknown failure");
    }
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCaughtFailure();
    }
}
