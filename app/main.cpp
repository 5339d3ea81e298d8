#include "app/application.h"
#include "app/decimal_separator_reader.h"
#include "numbers/arithmetic_mode.h"

int main(int argc, char** argv) {
    tunara::ResetArithmetic();
    ReadDecimalSeparator();
    Application application(argc, argv);
    application.CreateWindows();
    application.ShowMainWindow();
    application.exec();
    return 0;  // nothing is saved; the program always ends normally
}
