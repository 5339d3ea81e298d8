#pragma once

#include <QtGlobal>

// Qt ends the process with abort() when it cannot reach a windowing system, as when the program
// is started without a display. While the application object is being built, such a failure
// ends the program instead with a clear message on standard error and exit status 1.
class StartFailureReport {
  public:
    StartFailureReport();
    // The application object stands: later failures are Qt's own again.
    void Finish();
    ~StartFailureReport() { Finish(); }

    StartFailureReport(const StartFailureReport&) = delete;
    StartFailureReport& operator=(const StartFailureReport&) = delete;

  private:
    QtMessageHandler previous_;
    bool finished_ = false;
};
