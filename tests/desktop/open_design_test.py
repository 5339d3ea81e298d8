"""Opens a design from the command line, as a double-click in the file manager does, and reaches
the Файл menu as a screen reader would: `tunara FILE` shows the window of the calculator that
made the file with the file's results, and over AT-SPI that window has a menu bar with the Файл
menu and every command in it.

Usage: open_design_test.py PROGRAM DESIGN_FILE"""

import os
import subprocess
import sys
import tempfile

from atspi_test import check_is_window, find, top_level_window
from desktop_session import DesktopSession, fail, on_wayland, require, wait_for

TITLE = "Перестраиваемый контур с постоянным сопротивлением"
# Step 2's result of the committed design, and its description.
RESULT = ("Наименьшая индуктивность контурной катушки, мкГн", "41.6673050492137")
COMMANDS = ["Открыть…", "Сохранить", "Сохранить как…", "Копировать расчёт", "Экспорт в PDF…",
            "Печать…"]
ON_PRIVATE_BUS = "--on-private-bus"


def main(program, design):
    with DesktopSession() as session:
        import pyatspi  # only now: it looks for its bus on the display too

        pyatspi.setTimeout(10_000, 30_000)
        desktop = pyatspi.Registry.getDesktop(0)  # this starts the accessibility bus
        session.start(program, [design], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        pid = session.program.pid

        def application():
            for candidate in desktop:
                if candidate is not None and candidate.get_process_id() == pid:
                    return candidate
            return None

        program_accessible = wait_for("the program on the accessibility bus", application)
        window = wait_for(f'the window "{TITLE}"',
                          lambda: top_level_window(program_accessible, TITLE))
        check_is_window(window, TITLE)

        description, value = RESULT
        [label] = find(window, f'label described as "{description}"', pyatspi.ROLE_LABEL,
                       lambda label: label.description == description)
        if label.name != value:
            fail(f'the opened design shows "{label.name}" instead of "{value}"')
        print(f'the design opened in "{TITLE}", its step 2 reading "{value}"')

        [bar] = find(window, "menu bar", pyatspi.ROLE_MENU_BAR, lambda bar: True)
        # Qt shows the bar's Файл as a menu item holding the popup menu with the commands.
        [menu] = find(bar, 'menu "Файл"', pyatspi.ROLE_MENU_ITEM, lambda menu: menu.name == "Файл")
        items = [item.name for item in
                 find(menu, "menu items", pyatspi.ROLE_MENU_ITEM, lambda item: bool(item.name))]
        if items != COMMANDS:
            fail(f"the Файл menu holds {items} instead of {COMMANDS}")
        print(f"the Файл menu is reached over AT-SPI, holding {items}")

        session.close_main_window_expecting_a_clean_end("Tunara+")
    print("passed: tunara FILE opened the design in its window, and the Файл menu is reachable "
          "over AT-SPI")


if __name__ == "__main__":
    if sys.argv[1] == ON_PRIVATE_BUS:
        main(sys.argv[2], sys.argv[3])
    else:
        display_tools = [] if on_wayland() else ["Xvfb"]
        require(tools=display_tools + ["dbus-run-session", "/usr/libexec/at-spi-bus-launcher"],
                modules=["pyatspi", "Xlib"])
        # A private session bus and runtime folder, as in atspi_test.py.
        os.environ.pop("WAYLAND_DISPLAY", None)
        for variable in ("DISPLAY", "AT_SPI_BUS_ADDRESS"):
            os.environ.pop(variable, None)
        with tempfile.TemporaryDirectory(prefix="tunara-open-") as runtime:
            run = subprocess.run(["dbus-run-session", "--", sys.executable, "-B", __file__,
                                  ON_PRIVATE_BUS, sys.argv[1], os.path.abspath(sys.argv[2])],
                                 env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
        sys.exit(run.returncode)
