"""Makes the Windows packages with cpack and uses them as a Windows user would, under wine on a
private X display: the zip holds the portable tunara.exe with the licences; the installer, run
silently, installs it with a Start-menu entry and an uninstaller; the installed program shows
its main window; the uninstaller, run silently, leaves nothing behind.

Usage: package_test.py CPACK CPACK_CONFIG WINE WORK_FOLDER"""

import glob
import os
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))

from desktop_session import DesktopSession, fail, require, viewable_window_id, wait_for  # noqa: E402

MAIN_TITLE = "Tunara+"
WINE_TIMEOUT = 300  # seconds; a safety net for the prefix's creation and the installer's runs
INSTALLED = "drive_c/Program Files/Tunara+"
START_MENU = "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tunara+"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tunara+"
VENDOR_KEY = r"HKLM\Software\The Tunara+ developers"
# What either package must hold besides the program: the licences of Tunara+, Qt and the
# libraries Qt bundles.
LICENCES = ["LICENSE.txt", "licenses/qt/LGPL-3.0-only.txt", "licenses/qt/3rdparty/freetype",
            "licenses/qt/3rdparty/harfbuzz-ng", "licenses/qt/3rdparty/libpng",
            "licenses/qt/3rdparty/zlib", "licenses/qt/3rdparty/pcre2"]


def without_stamps(program):
    """The program file without its link time and checksum, which each package's strip sets."""
    header = int.from_bytes(program[0x3C:0x40], "little")
    stamp, checksum = header + 8, header + 24 + 64
    data = bytearray(program)
    data[stamp:stamp + 4] = bytes(4)
    data[checksum:checksum + 4] = bytes(4)
    return bytes(data)


def make_packages(cpack, config, folder):
    run = subprocess.run([cpack, "--config", config, "-B", folder], capture_output=True,
                         encoding="utf-8", timeout=WINE_TIMEOUT)
    if run.returncode != 0:
        fail("cpack failed:\n" + run.stdout + run.stderr)
    zips = glob.glob(os.path.join(folder, "tunara-*-win64.zip"))
    installers = glob.glob(os.path.join(folder, "tunara-*-win64.exe"))
    if len(zips) != 1 or len(installers) != 1:
        fail(f"cpack made {zips + installers}, not one zip and one installer")
    return zips[0], installers[0]


def check_zip(path):
    top = os.path.basename(path)[:-len(".zip")]
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        for wanted in ["tunara.exe", "README.txt"] + LICENCES:
            if not any(name == f"{top}/{wanted}" or name.startswith(f"{top}/{wanted}/")
                       for name in names):
                fail(f"the zip holds no {top}/{wanted}")
        program = archive.read(f"{top}/tunara.exe")
    if program[:2] != b"MZ":
        fail("the zip's tunara.exe is not a Windows program")
    print(f"{os.path.basename(path)}: {os.path.getsize(path)} bytes, {len(names)} entries")
    return program


def wine(environment, *arguments):
    return subprocess.run([environment["TUNARA_WINE"], *arguments], env=environment,
                          capture_output=True, encoding="utf-8", errors="replace",
                          timeout=WINE_TIMEOUT)


def wait_for_wine(environment):
    """Waits until every program in the prefix has ended (an uninstaller runs on from a copy)."""
    subprocess.run([environment["TUNARA_WINESERVER"], "-w"], env=environment, timeout=WINE_TIMEOUT)


def key_exists(environment, key):
    return wine(environment, "reg", "query", key).returncode == 0


def shortcut_target(prefix):
    shortcut = os.path.join(prefix, START_MENU, "Tunara+.lnk")
    if not os.path.isfile(shortcut):
        fail(f"no Start-menu entry at {START_MENU}/Tunara+.lnk")
    with open(shortcut, "rb") as link:
        return link.read()


def main(cpack, config, wine_program, work):
    require(tools=["Xvfb", "xdotool", "makensis"], modules=["Xlib"])
    if not os.access(wine_program, os.X_OK):
        print(f"skipped: not installed: {wine_program}")
        sys.exit(77)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    zip_path, installer = make_packages(cpack, config, os.path.join(work, "packages"))
    zipped_program = check_zip(zip_path)
    print(f"{os.path.basename(installer)}: {os.path.getsize(installer)} bytes")

    prefix = os.path.join(work, "wine-prefix")
    environment = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=", TUNARA_WINE=wine_program,
                       TUNARA_WINESERVER=os.path.join(os.path.dirname(wine_program),
                                                      "wineserver"))
    with DesktopSession() as session:
        environment["DISPLAY"] = session.display
        try:
            installed = os.path.join(prefix, INSTALLED)
            run = wine(environment, installer, "/S")
            wait_for_wine(environment)
            if run.returncode != 0:
                fail(f"the silent installer ended with {run.returncode}: {run.stderr}")
            for wanted in ["tunara.exe", "Uninstall.exe", "README.txt"] + LICENCES:
                if not os.path.exists(os.path.join(installed, wanted)):
                    fail(f"the installer put no {wanted} into {INSTALLED}")
            with open(os.path.join(installed, "tunara.exe"), "rb") as program:
                if without_stamps(program.read()) != without_stamps(zipped_program):
                    fail("the installed tunara.exe differs from the zip's")
            link = shortcut_target(prefix).lower()
            if b"tunara.exe" not in link and "tunara.exe".encode("utf-16-le") not in link:
                fail("the Start-menu entry does not start tunara.exe")
            if not key_exists(environment, UNINSTALL_KEY):
                fail(f"the installer registered no uninstaller under {UNINSTALL_KEY}")
            print("installed: program, licences, Start-menu entry, uninstaller")

            session.program = subprocess.Popen(
                [wine_program, os.path.join(installed, "tunara.exe")], env=environment)
            wait_for(f'the window "{MAIN_TITLE}" of the installed program',
                     lambda: viewable_window_id(MAIN_TITLE), timeout=WINE_TIMEOUT)
            session.close_main_window_expecting_a_clean_end(MAIN_TITLE)
            print("the installed program showed its main window and ended normally")

            # The uninstaller runs on from a copy of itself and ends after its starter.
            run = wine(environment, os.path.join(installed, "Uninstall.exe"), "/S")
            if run.returncode != 0:
                fail(f"the silent uninstaller ended with {run.returncode}: {run.stderr}")

            def left_behind():
                return [path for path in (INSTALLED, START_MENU)
                        if os.path.exists(os.path.join(prefix, path))]

            wait_for("the uninstaller to remove the program and its Start-menu entry",
                     lambda: not left_behind(), timeout=WINE_TIMEOUT)
            wait_for_wine(environment)
            for key in (UNINSTALL_KEY, VENDOR_KEY):
                if key_exists(environment, key):
                    fail(f"the uninstaller left {key} behind")
            print("uninstalled: nothing left behind")
        finally:
            subprocess.run([environment["TUNARA_WINESERVER"], "-k"], env=environment,
                           timeout=WINE_TIMEOUT)
    print("passed: the zip and the installer hold the program; it installs, runs and uninstalls")


if __name__ == "__main__":
    main(*sys.argv[1:5])
