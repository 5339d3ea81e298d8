#include "app/start_failure.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

void ReportFatalStartFailure(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "tunara: cannot start: no display could be opened to show the windows on. Start "
                 "Tunara+ from a desktop session.\n(%s)\n",
                 qPrintable(message));
    std::fflush(stderr);
    // Nothing has been created yet that would need cleaning up.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

StartFailureReport::StartFailureReport() {
    previous_ = qInstallMessageHandler(ReportFatalStartFailure);
    previousHandler = previous_;
}

void StartFailureReport::Finish() {
    if (finished_)
        return;
    finished_ = true;
    qInstallMessageHandler(previous_);
}
