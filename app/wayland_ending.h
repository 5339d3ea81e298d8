#pragma once

// Under Wayland, ends the process at once with `status` once the event loop is done, before the
// application object would be destroyed; elsewhere it returns and the program ends as usual.
//
// Qt's Wayland client (6.4) can hang for good while it tears down its display: the main thread
// waits for an event thread to end, and that thread waits in libwayland for a read of the
// connection that no other thread will make any more (seen in a window test under load). The
// process keeps nothing to write or close by then (a design is saved when the user saves it), and
// the compositor drops the connection with the process, so nothing is lost by skipping the
// teardown. Call it while the application object still exists.
void EndAtOnceUnderWayland(int status);
