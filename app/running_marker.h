#pragma once

// Lets the Windows installer and uninstaller see that Tunara+ runs, so that they ask for it to be
// closed before they replace or remove tunara.exe: the program holds a named mutex for as long as
// it runs (packaging/windows/CMakeLists.txt looks for the same names). Elsewhere it does nothing.
void MarkProgramRunning();
