#include "app/application.h"
#include "app/command_line.h"
#include "app/decimal_separator_reader.h"
#include "app/running_marker.h"
#include "app/start_failure.h"
#include "app/termination_request.h"
#include "app/text_rendering_under_wine.h"
#include "app/wayland_ending.h"
#include "numbers/arithmetic_mode.h"
#include "widgets/font_configuration.h"

int main(int argc, char** argv) {
    AnswerHelpOrVersion(argc, argv);
    StartReadingFontConfiguration();
    tunara::ResetArithmetic();
    ReadDecimalSeparator();
    PreferFreeTypeTextUnderWine(argc, argv);
    StartFailureReport startFailure;
    Application application(argc, argv);
    startFailure.Finish();
    MarkProgramRunning();
    HintTextVerticallyUnderWine();
    QuitOnTerminationRequest();
    application.CreateWindows();
    application.ShowMainWindow();
    application.OpenDesignsFromCommandLine();
    application.exec();
    EndAtOnceUnderWayland(0);
    return 0;  // nothing is saved unless the user asked; the program always ends normally
}
