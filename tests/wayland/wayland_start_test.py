"""Starts the built program in a Wayland session, as a user's desktop would: no X display, no Qt
platform named, XDG_SESSION_TYPE=wayland; Qt picks its Wayland platform by itself. Under each
locale the program must draw its main window, still run a few seconds later and end cleanly
(exit status 0) when the session asks it to, with SIGTERM.

Usage (inside weston_session.sh): wayland_start_test.py PROGRAM"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from desktop_session import StartedProgram, fail  # noqa: E402

RUNNING_FOR = 3  # seconds the program must keep running once its main window is drawn


def start_and_close(program, locale, no_bus):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(LC_ALL=locale, XDG_SESSION_TYPE="wayland",
                       DBUS_SESSION_BUS_ADDRESS="unix:path=" + no_bus)
    started = StartedProgram([program], environment)
    try:
        started.wait_until_shown(f"under {locale}")
        time.sleep(RUNNING_FOR)  # the check that it keeps running, not a wait for something
        if started.process.poll() is not None:
            fail(f"under {locale} the program ended after its start with status "
                 f"{started.process.returncode}:\n{started.errors()}")
    finally:
        status = started.end()
    if status != 0:
        fail(f"under {locale} the program ended with status {status}:\n{started.errors()}")
    print(f"under {locale} the program drew its main window, ran {RUNNING_FOR} s more and ended "
          "with status 0")


def main(program):
    with tempfile.TemporaryDirectory(prefix="tunara-wayland-start-") as folder:
        for locale in ("C.UTF-8", "ru_RU.UTF-8"):
            start_and_close(program, locale, os.path.join(folder, "no-bus"))
    print("passed: the program runs in a Wayland session and ends cleanly")


if __name__ == "__main__":
    main(sys.argv[1])
