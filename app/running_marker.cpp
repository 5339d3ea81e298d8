#include "app/running_marker.h"

#ifdef _WIN32

#include <windows.h>

namespace {

// The installer asks for "Local\" first: the user's own session, where an elevated installer
// runs too. "Global\" shows the program to installers in the other sessions (another user
// logged on), which share Program Files; there a mutex made by another user exists but may not
// be opened, and the installer takes that as running too. Either may fail (a "Global\" mutex of
// another user's program cannot be opened by this one); the other still marks the program.
constexpr const wchar_t* kMutexNames[] = {L"Local\\TunaraPlusRunning",
                                          L"Global\\TunaraPlusRunning"};

}  // namespace

void MarkProgramRunning() {
    for (const wchar_t* name : kMutexNames) {
        // Never closed: Windows closes the handle when the process ends, however it ends, and the
        // mutex is gone with the last instance's handle.
        CreateMutexW(nullptr, FALSE, name);
    }
}

#else

void MarkProgramRunning() {}

#endif
