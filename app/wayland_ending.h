#pragma once

// Under Wayland, ends the process at once with `status` once the event loop is done, before the
// application object would be destroyed; elsewhere it returns and the program ends as usual.
//
// Qt's Wayland client (6.4) can hang for good while it tears down its display: one of its two
// event threads may quit with a read of the connection prepared and never cancelled, and the
// other then waits in libwayland for that read while the main thread waits for it to end. The
// process keeps nothing to write or close by then (a design is saved when the user saves it), and
// the compositor drops the connection with the process, so nothing is lost by skipping the
// teardown. Call it while the application object still exists.
void EndAtOnceUnderWayland(int status);
