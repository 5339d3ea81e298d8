"""Drives the program's real windows on a private X display: each button of the main window is
clicked with the pointer and opens the window of its caption, every window asks to be placed by
its outer frame, and closing the main window ends the program normally.

Usage: real_window_test.py PROGRAM"""

import sys

from desktop_session import (DesktopSession, content_origin, fail, require, visible_window,
                             wait_for, xdotool)

MAIN_TITLE = "Tunara+"
# Where each button lies in the main window's client area, and the window it opens.
BUTTONS = [
    ("Button1", 30, 94, "Расчёт параметров варикапа"),
    ("Button2", 30, 202, "Перестраиваемый контур с постоянным сопротивлением"),
    ("Button6", 30, 310, "Линеаризация настройки контура с варикапами"),
    ("Button4", 30, 418, "О программе"),
]
BUTTON_WIDTH, BUTTON_HEIGHT = 373, 91


def check_placed_by_its_frame(window_id, title):
    """A window manager puts the outer frame, not the client area, where the program centred the
    window: the size hints carry a program-given position and north-west gravity."""
    from Xlib import X, Xutil, display

    hints = display.Display().create_resource_object("window", int(window_id)).get_wm_normal_hints()
    if not hints.flags & (Xutil.USPosition | Xutil.PPosition):
        fail(f'the size hints of "{title}" carry no position')
    if not hints.flags & Xutil.PWinGravity or hints.win_gravity != X.NorthWestGravity:
        fail(f'the gravity of "{title}" is {hints.win_gravity}, not north-west')


def main(program):
    require(tools=["Xvfb", "xdotool"], modules=["Xlib"])
    with DesktopSession() as session:
        session.start(program, DBUS_SESSION_BUS_ADDRESS=session.no_bus_address())
        main_window = wait_for('the window "Tunara+"', lambda: visible_window(MAIN_TITLE))
        check_placed_by_its_frame(main_window, MAIN_TITLE)
        left, top = content_origin(main_window, 780 - 39)  # below the menu bar

        for button, x, y, title in BUTTONS:
            xdotool("mousemove", "--sync", str(left + x + BUTTON_WIDTH // 2),
                    str(top + y + BUTTON_HEIGHT // 2), "click", "1")
            opened = wait_for(f'the window "{title}" from {button}', lambda: visible_window(title))
            check_placed_by_its_frame(opened, title)
            print(f'{button} opened "{title}"')
            if button != BUTTONS[-1][0]:
                # Closed again so that it covers none of the buttons still to click; the last
                # one stays open while the main window closes.
                session.close_window(title)
                wait_for(f'the window "{title}" to close', lambda: not visible_window(title))
        if session.program.poll() is not None:
            fail(f"the program ended early with exit code {session.program.returncode}")

        session.close_main_window_expecting_a_clean_end(MAIN_TITLE)
    print("passed: every window opened from its button; closing the main window ended the program")


if __name__ == "__main__":
    main(sys.argv[1])
