#pragma once

// Answers --help, --help-all and --version (and their short forms) on standard output and ends
// the program with status 0; returns at once for every other command line, which starts the
// program as before. Needs no display, and runs before the application object exists.
void AnswerHelpOrVersion(int argc, char** argv);
