"""Starts the built program in a Wayland session, as a user's desktop would: no X display, no Qt
platform named, XDG_SESSION_TYPE=wayland; Qt picks its Wayland platform by itself. Under each
locale the program must still run after a few seconds and end cleanly (exit status 0) when the
session asks it to, with SIGTERM.

Usage (inside weston_session.sh): wayland_start_test.py PROGRAM"""

import os
import signal
import subprocess
import sys
import tempfile
import time

RUNNING_FOR = 3  # seconds the program must keep running after its start
TIMEOUT = 30  # a safety net against hanging, never a measure of speed


def fail(message):
    raise SystemExit("FAILED: " + message)


def start_and_close(program, locale, no_bus):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(LC_ALL=locale, XDG_SESSION_TYPE="wayland",
                       DBUS_SESSION_BUS_ADDRESS="unix:path=" + no_bus)
    process = subprocess.Popen([program], env=environment, stderr=subprocess.PIPE,
                               encoding="utf-8", errors="replace")
    try:
        time.sleep(RUNNING_FOR)
        if process.poll() is not None:
            fail(f"under {locale} the program ended after its start with status "
                 f"{process.returncode}:\n{process.stderr.read()}")
        process.send_signal(signal.SIGTERM)
        _, errors = process.communicate(timeout=TIMEOUT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if process.returncode != 0:
        fail(f"under {locale} the program ended with status {process.returncode}:\n{errors}")
    print(f"under {locale} the program ran for {RUNNING_FOR} s and ended with status 0")


def main(program):
    with tempfile.TemporaryDirectory(prefix="tunara-wayland-start-") as folder:
        for locale in ("C.UTF-8", "ru_RU.UTF-8"):
            start_and_close(program, locale, os.path.join(folder, "no-bus"))
    print("passed: the program runs in a Wayland session and ends cleanly")


if __name__ == "__main__":
    main(sys.argv[1])
