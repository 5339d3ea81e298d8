"""Starts the built program in a hostile environment and checks how it copes.

Usage: start_without.py display PROGRAM
       start_without.py tahoma PROGRAM TAHOMA_DIR

display: with no display to reach, the program ends with a clear message and exit status 1
         instead of Qt's abort.
tahoma:  on a system without Tahoma (fontconfig told to reject it, and the program's own Tahoma
         folder hidden behind an empty one in a private mount namespace), the program starts with
         the font that stands in for it and says so once on standard error.
Exits 77 (skipped) when the private namespace cannot be made."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TAHOMA_MESSAGE = "tunara: the Tahoma font is not installed"
DISPLAY_MESSAGE = "tunara: cannot start: no display could be opened"


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def without_display(program):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    run = subprocess.run([program], env=environment, capture_output=True, encoding="utf-8",
                         errors="replace", timeout=30)
    print(run.stderr)
    if run.returncode != 1:
        fail(f"exit status {run.returncode}, expected 1")
    if run.stderr.count(DISPLAY_MESSAGE) != 1:
        fail("no clear message on standard error")
    print("passed: without a display the program ended with status 1 and said why")


FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>{cache}</cachedir>
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>Tahoma</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
"""


def without_tahoma(program, tahoma_dir):
    if shutil.which("unshare") is None:
        print("skipped: no unshare")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as scratch:
        empty = os.path.join(scratch, "empty")
        os.mkdir(empty)
        config = os.path.join(scratch, "fonts.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(FONTCONFIG.format(cache=os.path.join(scratch, "cache")))
        probe = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "true"],
                               capture_output=True)
        if probe.returncode != 0:
            print("skipped: this system does not allow a private mount namespace")
            sys.exit(77)
        environment = dict(os.environ, FONTCONFIG_FILE=config, QT_QPA_PLATFORM="offscreen")
        hide = (f'if [ -d "$2" ]; then mount --bind "$1" "$2" || exit 99; fi; '
                f'exec "$3"')
        started = subprocess.Popen(
            ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", hide, "sh", empty,
             tahoma_dir, program],
            env=environment, stderr=subprocess.PIPE, encoding="utf-8", errors="replace")
        # Running for a while with its windows up is a start; it is then ended from outside.
        time.sleep(3)
        still_running = started.poll() is None
        started.terminate()
        _, errors = started.communicate(timeout=30)
        print(errors)
        if not still_running:
            fail(f"the program ended by itself with status {started.returncode}")
        if errors.count(TAHOMA_MESSAGE) != 1:
            fail(f"standard error says {errors.count(TAHOMA_MESSAGE)} times that Tahoma is missing")
    print("passed: without Tahoma the program started in its stand-in font and said so once")


def main():
    case, program = sys.argv[1], sys.argv[2]
    if case == "display":
        without_display(program)
    else:
        without_tahoma(program, sys.argv[3])


if __name__ == "__main__":
    main()
