"""Makes the Windows packages with cpack and uses them as a Windows user would, under wine on a
private X display: the zip holds the portable tunara.exe with the licences; the installer, run
silently, installs it with a Start-menu entry, an uninstaller and the design files' type
(.tunara); the installed program shows its main window, and while it runs the installer and the
uninstaller, run silently, refuse and change nothing; a design file opened as Explorer opens it
starts the installed program with the file and shows its calculator's window; the uninstaller,
run silently, leaves nothing behind, and leaves the extension to another program that has taken
it over.

Usage: package_test.py CPACK CPACK_CONFIG WINE WORK_FOLDER DESIGN_FILE"""

import glob
import os
import re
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
# The installer runs as an administrator under wine: its SHCTX is HKLM.
CLASSES = r"HKLM\Software\Classes"
EXTENSION_KEY = CLASSES + r"\.tunara"
TYPE_KEY = CLASSES + r"\Tunara.Design"
PROGRAM = r"C:\Program Files\Tunara+\tunara.exe"
# The default value of each key the installer writes for the design files, and the one value
# besides: the type under the extension's OpenWithProgids.
ASSOCIATION = {
    EXTENSION_KEY: "Tunara.Design",
    TYPE_KEY: "Расчёт Tunara+",
    TYPE_KEY + r"\DefaultIcon": PROGRAM + ",0",
    TYPE_KEY + r"\shell\open\command": f'"{PROGRAM}" "%1"',
}
OPEN_WITH = EXTENSION_KEY + r"\OpenWithProgids"
# The window that a design made in the varactor calculator opens in.
DESIGN_WINDOW_TITLE = "Расчёт параметров варикапа"
# NSIS's exit status when its script gives up, as the installer and the uninstaller do while the
# program runs.
ABORTED_BY_SCRIPT = 2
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


def windows_path(path):
    """The name wine gives a Unix path: its drive Z: is the root folder."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def registry_values(environment, key, folder):
    """Every value under the key and its subkeys, {key: {name: data}}, "@" naming the default;
    empty when the key is missing. Exported to a file, as reg's console output loses every
    letter outside ASCII."""
    exported = os.path.join(folder, "exported.reg")
    if wine(environment, "reg", "export", key, windows_path(exported), "/y").returncode != 0:
        return {}
    with open(exported, encoding="utf-16") as text:
        lines = text.read().splitlines()
    os.remove(exported)

    def unquoted(text):
        return re.sub(r"\\(.)", r"\1", text[1:-1]) if text.startswith('"') else text

    # Exported under the root's long name (HKEY_LOCAL_MACHINE): what follows it is the path.
    path_length = len(key.split("\\", 1)[1])
    values, current = {}, None
    for line in lines:
        if line.startswith("[") and line.endswith("]"):
            current = key + line[1:-1].split("\\", 1)[1][path_length:]
            values[current] = {}
            continue
        value = re.fullmatch(r'(@|"(?:[^"\\]|\\.)*")=(.*)', line)
        if current is not None and value:
            values[current][unquoted(value[1])] = unquoted(value[2])
    return values


def check_association(environment, folder):
    extension = registry_values(environment, EXTENSION_KEY, folder)
    design_type = registry_values(environment, TYPE_KEY, folder)
    for key, wanted in ASSOCIATION.items():
        found = {**extension, **design_type}.get(key, {}).get("@")
        if found != wanted:
            fail(f"the installer set {key} to {found!r}, not {wanted!r}")
    if "Tunara.Design" not in extension.get(OPEN_WITH, {}):
        fail(f"the installer put no Tunara.Design under {OPEN_WITH}")
    # What Explorer reads: HKCR, HKLM's classes merged with the user's.
    if not key_exists(environment, r"HKCR\.tunara"):
        fail("HKCR shows no .tunara")


def program_processes(arguments):
    """The ids of the processes whose command line, as wine splits it, is exactly `arguments`."""
    wanted = [argument.encode() for argument in arguments]
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                # Wine writes the Windows command line over its own, padded with NULs.
                if cmdline.read().rstrip(b"\0").split(b"\0") == wanted:
                    found.append(int(pid))
        except OSError:
            continue
    return found


def refuse_while_running(environment, installer, installed):
    """The installer and the uninstaller, run silently while the program runs, give up and
    leave the program, its files and the design files' type as they are."""
    program = os.path.join(installed, "tunara.exe")
    before = os.stat(program).st_mtime_ns
    # In place (NSIS's _?=), so that its exit status is the uninstaller's own and not that of
    # the starter that runs it from a copy. NSIS reads _?= only unquoted, and wine quotes an
    # argument with spaces: the folder goes by its short name.
    short = wine(environment, "winepath", "-s", r"C:\Program Files\Tunara+").stdout.strip()
    for what, command in (
            ("uninstaller", [os.path.join(installed, "Uninstall.exe"), "/S", "_?=" + short]),
            ("installer", [installer, "/S"])):
        run = wine(environment, *command)
        if run.returncode != ABORTED_BY_SCRIPT:
            fail(f"with Tunara+ running, the silent {what} ended with {run.returncode}, "
                 f"not {ABORTED_BY_SCRIPT}")
        for wanted in ("tunara.exe", "Uninstall.exe"):
            if not os.path.exists(os.path.join(installed, wanted)):
                fail(f"with Tunara+ running, the silent {what} removed {wanted}")
        if os.stat(program).st_mtime_ns != before:
            fail(f"with Tunara+ running, the silent {what} wrote tunara.exe")
        if not key_exists(environment, TYPE_KEY) or not key_exists(environment, UNINSTALL_KEY):
            fail(f"with Tunara+ running, the silent {what} removed its registry keys")
    print("with Tunara+ running, the silent installer and uninstaller gave up and changed nothing")


def open_design(environment, session, design, work):
    """Opens a design file as Explorer does on a double-click (wine's start, through the
    registry): the installed program starts with the file and shows the design's window."""
    folder = os.path.join(work, "Мои расчёты")  # a space and Cyrillic letters, for the quoting
    os.makedirs(folder)
    path = os.path.join(folder, "x.tunara")
    shutil.copyfile(design, path)
    # Not through wine(): the program started inherits start's output, which would then stay
    # open as long as the program runs.
    run = subprocess.run([environment["TUNARA_WINE"], "start", "/unix", path],
                         env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         timeout=WINE_TIMEOUT)
    if run.returncode != 0:
        fail(f"wine's start could not open {path} (exit status {run.returncode})")
    arguments = [PROGRAM, windows_path(path)]
    pids = wait_for(f"a tunara.exe started with {arguments}",
                    lambda: program_processes(arguments), timeout=WINE_TIMEOUT)
    print(f"opening x.tunara started: {arguments}")
    wait_for(f'the window "{DESIGN_WINDOW_TITLE}" of the design opened through Explorer',
             lambda: viewable_window_id(DESIGN_WINDOW_TITLE), timeout=WINE_TIMEOUT)
    print(f'it showed the design in "{DESIGN_WINDOW_TITLE}"')
    session.close_window(MAIN_TITLE)
    wait_for("the program started through Explorer to end",
             lambda: not any(os.path.exists(f"/proc/{pid}") for pid in pids),
             timeout=WINE_TIMEOUT)


def shortcut_target(prefix):
    shortcut = os.path.join(prefix, START_MENU, "Tunara+.lnk")
    if not os.path.isfile(shortcut):
        fail(f"no Start-menu entry at {START_MENU}/Tunara+.lnk")
    with open(shortcut, "rb") as link:
        return link.read()


def main(cpack, config, wine_program, work, design):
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
            check_association(environment, work)
            print("installed: program, licences, Start-menu entry, uninstaller, .tunara")

            session.program = subprocess.Popen(
                [wine_program, os.path.join(installed, "tunara.exe")], env=environment)
            wait_for(f'the window "{MAIN_TITLE}" of the installed program',
                     lambda: viewable_window_id(MAIN_TITLE), timeout=WINE_TIMEOUT)
            refuse_while_running(environment, installer, installed)
            session.close_main_window_expecting_a_clean_end(MAIN_TITLE)
            print("the installed program showed its main window and ended normally")

            open_design(environment, session, design, work)

            def uninstall():
                # The uninstaller runs on from a copy of itself and ends after its starter.
                run = wine(environment, os.path.join(installed, "Uninstall.exe"), "/S")
                if run.returncode != 0:
                    fail(f"the silent uninstaller ended with {run.returncode}: {run.stderr}")
                wait_for("the uninstaller to remove the program and its Start-menu entry",
                         lambda: not left_behind(), timeout=WINE_TIMEOUT)
                wait_for_wine(environment)

            def left_behind():
                return [path for path in (INSTALLED, START_MENU)
                        if os.path.exists(os.path.join(prefix, path))]

            uninstall()
            for key in (UNINSTALL_KEY, VENDOR_KEY, EXTENSION_KEY, TYPE_KEY, r"HKCR\.tunara"):
                if key_exists(environment, key):
                    fail(f"the uninstaller left {key} behind")
            print("uninstalled: nothing left behind")

            # Another program has taken the extension over since: its type stays the extension's.
            run = wine(environment, installer, "/S")
            wait_for_wine(environment)
            if run.returncode != 0:
                fail(f"the second silent installation ended with {run.returncode}")
            if wine(environment, "reg", "add", EXTENSION_KEY, "/ve", "/d", "Other.Design",
                    "/f").returncode != 0:
                fail(f"reg could not give {EXTENSION_KEY} to another type")
            uninstall()
            extension = registry_values(environment, EXTENSION_KEY, work)
            if extension != {EXTENSION_KEY: {"@": "Other.Design"}}:
                fail(f"with .tunara taken over, the uninstaller left it as {extension}")
            if key_exists(environment, TYPE_KEY):
                fail(f"with .tunara taken over, the uninstaller left {TYPE_KEY} behind")
            print("uninstalled again: .tunara stays another program's, nothing of ours is left")
        finally:
            subprocess.run([environment["TUNARA_WINESERVER"], "-k"], env=environment,
                           timeout=WINE_TIMEOUT)
    print("passed: the zip and the installer hold the program; it installs, opens its design files,"
          " keeps the installer and the uninstaller off while it runs, and uninstalls")


if __name__ == "__main__":
    main(*sys.argv[1:6])
