"""The program with a real screen reader: Debian's Orca, with its debug log on, on a private X
display and session bus. Each calculator is opened and used by the keyboard alone (the fields
typed, Tab to the calculation button, Space), and the test reads from Orca's log what a user
would have heard: the window, each field's caption, every result with its caption, and the error
box's text for a value that is not a number.

Usage: orca_test.py PROGRAM
Skips (77) with the reason when Orca or a tool it needs is not installed, or Orca cannot start."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from desktop_session import DesktopSession, fail, require, visible_window, wait_for, xdotool

ON_PRIVATE_BUS = "--on-private-bus"
ORCA = "/usr/bin/orca"
MAIN_TITLE = "Tunara+"
SKIP = 77
# Orca reads its settings from here; the speech server it loads by module name is in orca/.
SETTINGS = {
    "general": {"speechServerFactory": "tunara_silent_speech", "enableBraille": False,
                "enableSpeech": True, "enableTutorialMessages": False},
    "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                             "keybindings": {}, "speechServerFactory": "tunara_silent_speech",
                             "enableBraille": False}},
    "pronunciations": {},
    "keybindings": {},
}

# Each calculator: the main window's Tab presses from the previous one's button to its own, its
# title, the keys that fill and calculate it ("type:TEXT" or a key name), and what Orca must say:
# the field captions and the results with their captions (the "." separator of C.UTF-8).
CALCULATORS = [
    {
        "tabs": 0,
        "title": "Расчёт параметров варикапа",
        "keys": ["type:3", "Tab", "type:10", "Tab", "type:15", "Tab", "Tab", "type:1", "shift+Tab",
                 "space"],
        "fields": ["Напряжение U1, В", "Ёмкость варикапа при напряжении U1, пФ",
                   "Напряжение U2, В", "Высота потенциального барьера, В"],
        "results": ["Ёмкость (при напряжении U2), пФ: 5"],
        # Then the barrier field holds a word: the click ends in the error box, closed by Enter.
        "error_keys": ["Tab", "ctrl+a", "type:abc", "shift+Tab", "space"],
        "error": "'abc' is not a valid floating point value.",
    },
    {
        "tabs": 1,
        "title": "Перестраиваемый контур с постоянным сопротивлением",
        "keys": ["type:1", "Tab", "type:2", "Tab", "type:1000", "Tab", "space",
                 "Tab", "Tab", "type:10", "shift+Tab", "space",
                 "Tab", "Tab", "Tab", "type:10", "shift+Tab", "space",
                 "Tab", "Tab", "Tab", "type:10", "shift+Tab", "space"],
        "fields": ["Нижняя граница диапазона рабочих частот fн, МГц",
                   "Эквивалентное сопротивление потерь в контуре, Ом",
                   "Ёмкость варикапа при максимальном напряжении управления, пФ"],
        "results": [
            "Коэффициент перекрытия рабочего диапазона частот Кд: 2",
            "Коэфф. перекрытия рабочего диапазона перестраиваемой ёмкости К'в: 5.23606797749979",
            "Условия для выбора номинала контурной катушки: L, мкГн, не менее: 41.6673050492137",
            "Ёмкость контура на верхней частоте, пФ: 633.257397764611",
            "Минимальное значение перестраиваемой ёмкости (при настройке на fв), пФ: "
            "782.749190891683",
            "Ёмкость конденсатора С3, пФ: 772.749190891683",
            "Ёмкость конденсатора С4, пФ: 3305.77878195013",
            "Максимальная ёмкость варикапа, пФ: 4108.52797284181",
        ],
    },
    {
        "tabs": 3,
        "title": "Линеаризация настройки контура с варикапами",
        "keys": ["type:4.7", "Tab", "space"],
        "fields": ["Сопротивление потенциометра, кОм"],
        "results": ["Доп. резистор R, кОм: 0.564...0.705"],
    },
]

SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\{")


def press(key):
    """One key as the keyboard gives it, then time for Orca to take the events in."""
    if key.startswith("type:"):
        xdotool("type", "--delay", "60", key[len("type:"):])
    else:
        xdotool("key", key)
    time.sleep(0.6)


def focus(window):
    """What a window manager does when a window is raised; Xvfb has none."""
    xdotool("windowfocus", "--sync", window)
    time.sleep(1)


def speech(log_path):
    """Orca's utterances in order, each with its time: "03:50:13.050170 - SPEECH OUTPUT: '…'"."""
    said = []
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            found = SPEECH.match(line)
            if found:
                said.append((found.group(1), found.group(2)))
    return said


def seconds(stamp):
    hours, minutes, rest = stamp.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(rest)


def main(program, work):
    with DesktopSession() as session:
        import pyatspi

        home = os.path.join(work, "home")
        settings = os.path.join(home, "data", "orca")
        os.makedirs(settings)
        with open(os.path.join(settings, "user-settings.conf"), "w", encoding="utf-8") as out:
            json.dump(SETTINGS, out)
        log_path = os.path.join(work, "orca.log")
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                           XDG_DATA_HOME=os.path.join(home, "data"),
                           XDG_CACHE_HOME=os.path.join(home, "cache"),
                           PYTHONPATH=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                   "orca"))
        desktop = pyatspi.Registry.getDesktop(0)  # this starts the accessibility bus
        orca = subprocess.Popen([ORCA, "--debug-file=" + log_path], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def orca_on_the_bus():
                if orca.poll() is not None:
                    print(f"skipped: Orca ended at its start (status {orca.returncode})")
                    sys.exit(SKIP)
                return any(app is not None and app.name == "orca" for app in desktop)

            wait_for("Orca on the accessibility bus", orca_on_the_bus)
            time.sleep(2)  # Orca listens for events a little after it registers
            session.start(program, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            main_window = wait_for(f'the window "{MAIN_TITLE}"',
                                   lambda: visible_window(MAIN_TITLE))
            focus(main_window)
            for calculator in CALCULATORS:
                title = calculator["title"]
                for _ in range(calculator["tabs"]):
                    press("Tab")
                press("space")
                window = wait_for(f'the window "{title}"', lambda: visible_window(title))
                focus(window)
                for key in calculator["keys"]:
                    press(key)
                for key in calculator.get("error_keys", []):
                    press(key)
                if "error_keys" in calculator:
                    time.sleep(1)
                    press("Return")
                session.close_window(title)
                wait_for(f'the window "{title}" to close', lambda: not visible_window(title))
                focus(main_window)
            time.sleep(2)
        finally:
            # Asked to end, so that it writes the rest of its log.
            orca.terminate()
            try:
                orca.wait(20)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
        said = speech(log_path)
        if not said:
            fail("Orca's log holds no speech")
        everything = "\n".join(text for _, text in said)
        for calculator in CALCULATORS:
            missing = [text for text in [calculator["title"], *calculator["fields"],
                                         *calculator["results"], calculator.get("error", "")]
                       if text and text not in everything]
            if missing:
                print("Orca said:\n  " + "\n  ".join(text for _, text in said))
                fail(f'{calculator["title"]}: Orca did not say {missing}')
        # Each result was said after the Space that calculated it: how long after, for the record.
        for index, (stamp, text) in enumerate(said):
            if text.startswith("notification "):
                pressed = next((s for s, t in reversed(said[:index]) if t.strip() == "space"),
                               None)
                delay = f"{seconds(stamp) - seconds(pressed):.2f} s" if pressed and stamp else "?"
                print(f"{delay} after Space: {text}")
        for calculator in CALCULATORS:
            if "error" in calculator:
                print(f'the error box: {[t for _, t in said if calculator["error"] in t][0]}')
        session.close_main_window_expecting_a_clean_end(MAIN_TITLE)
    print("passed: Orca said every window, field caption, result with its caption and error box")


if __name__ == "__main__":
    if sys.argv[1] == ON_PRIVATE_BUS:
        main(sys.argv[2], sys.argv[3])
    else:
        if not os.access(ORCA, os.X_OK):
            print(f"skipped: the screen reader Orca is not installed ({ORCA})")
            sys.exit(SKIP)
        require(tools=["Xvfb", "xdotool", "dbus-run-session", "/usr/libexec/at-spi-bus-launcher"],
                modules=["pyatspi", "Xlib"])
        os.environ.pop("WAYLAND_DISPLAY", None)
        for variable in ("DISPLAY", "AT_SPI_BUS_ADDRESS"):
            os.environ.pop(variable, None)
        with tempfile.TemporaryDirectory(prefix="tunara-orca-") as work:
            runtime = os.path.join(work, "runtime")
            os.mkdir(runtime, 0o700)
            run = subprocess.run(["dbus-run-session", "--", sys.executable, "-B", __file__,
                                  ON_PRIVATE_BUS, sys.argv[1], work],
                                 env=dict(os.environ, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8"))
            if run.returncode not in (0, SKIP):
                kept = os.path.join(tempfile.gettempdir(), "tunara-orca-failed.log")
                if os.path.exists(os.path.join(work, "orca.log")):
                    shutil.copy(os.path.join(work, "orca.log"), kept)
                    print(f"Orca's log is kept in {kept}")
        sys.exit(run.returncode)
