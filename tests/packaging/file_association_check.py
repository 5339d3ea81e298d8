"""Checks, on the package's files unpacked under ROOT, what a file manager does with a design file
of Tunara+: the MIME database that Debian's triggers build from the package's type gives
a design file the type application/x-tunara-design, and a double-click on it runs the package's
desktop entry with the file's path as the one argument. Only the package's folders are on
XDG_DATA_DIRS, so a Tunara+ installed on the machine cannot answer for it.

Usage: file_association_check.py ROOT WORK_FOLDER DESIGN_FILE  (run by deb_package_test.sh)"""

import os
import shutil
import subprocess
import sys
import time

MIME_TYPE = "application/x-tunara-design"
DESKTOP_ID = "io.github.tunara.Tunara.desktop"
ICON = "io.github.tunara.Tunara"


def fail(message):
    raise SystemExit("FAILED: " + message)


def run_quietly(*command):
    """Runs a cache builder as the trigger would; a warning on stderr is a fault of the files."""
    run = subprocess.run(command, capture_output=True, encoding="utf-8")
    if run.returncode != 0 or run.stderr.strip():
        fail(f"{' '.join(command)} ended with {run.returncode}:\n{run.stdout}{run.stderr}")


def main(root, work, design):
    share = os.path.join(root, "usr", "share")
    stand_in = os.path.join(work, "bin")
    # GLib reads these once, at its first use, so they are set before it is loaded; the cache
    # builders want their folder on the search path too.
    os.environ.update(XDG_DATA_DIRS=share, XDG_DATA_HOME=os.path.join(work, "home-data"),
                      XDG_CONFIG_HOME=os.path.join(work, "home-config"),
                      XDG_CONFIG_DIRS=os.path.join(work, "config"),
                      PATH=stand_in + os.pathsep + os.environ["PATH"],
                      GIO_USE_VFS="local", GSETTINGS_BACKEND="memory")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
        os.environ.pop(name, None)
    for tool, package in (("update-mime-database", "shared-mime-info"),
                          ("update-desktop-database", "desktop-file-utils")):
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed (Debian's {package})")
    run_quietly("update-mime-database", os.path.join(share, "mime"))
    run_quietly("update-desktop-database", os.path.join(share, "applications"))

    # The file sits where quoting matters: a space and Cyrillic letters in its folder's name.
    folder = os.path.join(work, "Мои расчёты")
    os.makedirs(folder)
    sample = os.path.join(folder, "x.tunara")
    shutil.copyfile(design, sample)
    # The double-click is made to run this stand-in for the program, which writes down its
    # arguments: the check is of what the desktop entry passes, not of the program.
    arguments = os.path.join(work, "arguments")
    os.makedirs(stand_in)
    with open(os.path.join(stand_in, "tunara"), "w", encoding="utf-8") as script:
        script.write(f'#!/bin/sh\nprintf "%s\\0" "$@" >"{arguments}.new" && '
                     f'mv "{arguments}.new" "{arguments}"\n')
    os.chmod(os.path.join(stand_in, "tunara"), 0o755)

    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio

    found = Gio.File.new_for_path(sample).query_info(
        "standard::content-type", Gio.FileQueryInfoFlags.NONE, None).get_content_type()
    print(f"x.tunara: {found}")
    if found != MIME_TYPE:
        fail(f"the MIME database gives x.tunara the type {found}, not {MIME_TYPE}")
    if not Gio.content_type_is_a(found, "application/json"):
        fail(f"{MIME_TYPE} is not a kind of application/json")
    icons = Gio.content_type_get_icon(found).get_names()
    if ICON not in icons or "x-office-document" not in icons:
        fail(f"the icons of {MIME_TYPE} are {icons}")
    if not os.path.isfile(os.path.join(share, "icons/hicolor/scalable/apps", ICON + ".svg")):
        fail(f"the package holds no icon {ICON} for the type")

    with open(os.path.join(share, "applications", "mimeinfo.cache"), encoding="utf-8") as cache:
        if f"{MIME_TYPE}={DESKTOP_ID};\n" not in cache.read():
            fail(f"update-desktop-database maps {MIME_TYPE} to no {DESKTOP_ID}")
    application = Gio.AppInfo.get_default_for_type(found, False)
    if application is None or application.get_id() != DESKTOP_ID:
        fail(f"{MIME_TYPE} opens with {application and application.get_id()}, not {DESKTOP_ID}")

    # GLib appends the file to an Exec line without a field code; other desktops do not, and
    # %u would hand some of them a file:// address that the program does not read.
    if "%f" not in application.get_commandline().split():
        fail(f"the Exec line of {DESKTOP_ID} passes no file name (%f): "
             f"{application.get_commandline()}")
    if not application.launch([Gio.File.new_for_path(sample)], None):
        fail(f"{DESKTOP_ID} did not start")
    deadline = time.monotonic() + 30  # a safety net against hanging, not a measure of speed
    while not os.path.exists(arguments):
        if time.monotonic() > deadline:
            fail(f"{DESKTOP_ID} started no tunara")
        time.sleep(0.05)
    with open(arguments, "rb") as written:
        passed = [argument.decode() for argument in written.read().split(b"\0")[:-1]]
    print(f"a double-click runs: tunara {passed}")
    if passed != [sample]:
        fail(f"a double-click on {sample} runs tunara with {passed}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
