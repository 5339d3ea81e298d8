#pragma once

// A session that ends (a logout, a service manager stopping the program) asks with SIGTERM. The
// program then leaves through its usual way out, as when its main window is closed: the event
// loop ends, the windows are destroyed and the exit status is 0. Where there are no signals it
// does nothing.
void QuitOnTerminationRequest();
