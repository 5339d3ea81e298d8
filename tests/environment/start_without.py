"""Starts the built program in a hostile environment and checks how it copes.

Usage: start_without.py display PROGRAM
       start_without.py options PROGRAM VERSION
       start_without.py tahoma PROGRAM TAHOMA_DIR

display: with no display to reach, the program ends with a clear message and exit status 1
         instead of Qt's abort.
options: with no display either, --version and --help answer on standard output with status 0;
         any other command line starts the program as before, which then finds no display.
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from desktop_session import StartedProgram  # noqa: E402

TAHOMA_MESSAGE = "tunara: the Tahoma font is not installed"
RUNNING_FOR = 3  # seconds a started program must keep running once its main window is drawn
DISPLAY_MESSAGE = "tunara: cannot start: no display could be opened"


def fail(message):
    print(f"FAILED: {message}")
    sys.exit(1)


def environment_without_display():
    return {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


def run_without_display(command):
    return subprocess.run(command, env=environment_without_display(), capture_output=True,
                          encoding="utf-8", errors="replace", timeout=30)


def keeps_running(started, what):
    """Waits for the started program's main window on its screen, checks that the program still
    runs a moment later, and ends it; returns None, or what went wrong with its standard error."""
    try:
        started.wait_until_shown(what)
        time.sleep(RUNNING_FOR)  # the check that it keeps running, not a wait for something
        running = started.process.poll() is None
    finally:
        status = started.end()
    if not running:
        return f"the program ended by itself with status {status}"
    if status != 0:
        return f"the program, asked to end, ended with status {status}"
    return None


def without_display(program):
    run = run_without_display([program])
    print(run.stderr)
    if run.returncode != 1:
        fail(f"exit status {run.returncode}, expected 1")
    if run.stderr.count(DISPLAY_MESSAGE) != 1:
        fail("no clear message on standard error")
    print("passed: without a display the program ended with status 1 and said why")


# Arguments, and what the program must do: print its version, its short help, its help with
# Qt's own options, start (and end with status 1, as there is no display), or start and run.
OPTION_CASES = [
    (["--version"], "version"),
    (["-v"], "version"),
    (["-platform", "xcb", "--version"], "version"),  # a Qt option must not get in the way
    (["--help"], "help"),
    (["-h"], "help"),
    (["--help-all"], "help-all"),
    (["--version", "--help"], "version"),  # Qt's order: the version goes first
    (["--", "--version"], "start"),  # after "--" it is a plain argument
    (["--no-such-option"], "start"),  # left to Qt, which ignores it, as before
    (["-platform", "offscreen"], "run"),  # Qt's options still reach Qt: it needs no display
]


def help_problems(output, with_qt_options):
    problems = []
    if not output.startswith("Usage: "):
        problems.append("it does not start with a usage line")
    for option in ("--help", "--help-all", "--version"):
        if option not in output:
            problems.append(f"{option} is not listed")
    # Qt's GUI options are known only to a GUI application object.
    if ("--platform <" in output) != with_qt_options:
        problems.append("Qt's GUI options are " + ("missing" if with_qt_options else "listed"))
    return problems


def options_without_display(program, version):
    failures = []
    for arguments, expected in OPTION_CASES:
        if expected == "run":
            started = StartedProgram([program] + arguments, environment_without_display())
            problem = keeps_running(started, " ".join(arguments))
            if problem:
                failures.append(f"{' '.join(arguments)}: {problem}")
                print(started.errors())
            continue
        run = run_without_display([program] + arguments)
        problems = []
        if expected == "start":
            if run.returncode != 1 or DISPLAY_MESSAGE not in run.stderr:
                problems.append(f"status {run.returncode}, not the start without a display")
        else:
            if run.returncode != 0:
                problems.append(f"status {run.returncode}")
            if run.stderr:
                problems.append(f"standard error says {run.stderr!r}")
            if expected == "version" and run.stdout != f"Tunara+ {version}\n":
                problems.append(f"the version printed is {run.stdout!r}")
            if expected in ("help", "help-all"):
                problems += help_problems(run.stdout, expected == "help-all")
        if problems:
            failures.append(f"{' '.join(arguments)}: {'; '.join(problems)}")
            print(run.stdout, run.stderr)
    if failures:
        fail("\n  ".join([""] + failures))
    print(f"passed: {len(OPTION_CASES)} command lines answered or started as they should")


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
        started = StartedProgram(
            ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", hide, "sh", empty,
             tahoma_dir, program], environment)
        # Running on with its main window drawn is a start; it is then ended from outside.
        problem = keeps_running(started, "without Tahoma")
        errors = started.errors()
        print(errors)
        if problem:
            fail(problem)
        if errors.count(TAHOMA_MESSAGE) != 1:
            fail(f"standard error says {errors.count(TAHOMA_MESSAGE)} times that Tahoma is missing")
    print("passed: without Tahoma the program started in its stand-in font and said so once")


def main():
    case, program = sys.argv[1], sys.argv[2]
    if case == "display":
        without_display(program)
    elif case == "options":
        options_without_display(program, sys.argv[3])
    else:
        without_tahoma(program, sys.argv[3])


if __name__ == "__main__":
    main()
