"""Copies a result on a private X display as a user does: computes in the linearisation window,
selects the result by dragging the pointer across it, presses Ctrl+C, and reads the X clipboard
as another program would. It must hold exactly the label's text, and nothing but text.

Usage: copy_result_test.py PROGRAM"""

import sys
import time

from desktop_session import (TIMEOUT, DesktopSession, content_origin, fail, require,
                             visible_window, wait_for, xdotool)

MAIN_TITLE = "Tunara+"
TITLE = "Линеаризация настройки контура с варикапами"
# The content's heights, from the layouts, and the centres of controls in it.
MAIN_CONTENT_HEIGHT = 780 - 39
CONTENT_HEIGHT = 545 - 39
OPENER = (30 + 373 // 2, 310 + 91 // 2)  # the main window's Button6
FIELD = (378 + 49 // 2, 424 + 27 // 2)  # Edit1
CALCULATE = (306 + 199 // 2, 218 + 183 // 2)  # Button1
RESULT_LEFT, RESULT_MIDDLE = 300, 462 + 19 // 2  # Label13, as wide as its text
EXPECTED = "0.564...0.705"  # 4.7 kΩ under the "." separator


def click(origin, point):
    xdotool("mousemove", "--sync", str(origin[0] + point[0]), str(origin[1] + point[1]),
            "click", "1")


def drag(origin, start, end):
    xdotool("mousemove", "--sync", str(origin[0] + start[0]), str(origin[1] + start[1]))
    xdotool("mousedown", "1")
    for x in range(start[0] + 20, end[0] + 1, 20):
        xdotool("mousemove", "--sync", str(origin[0] + x), str(origin[1] + end[1]))
    xdotool("mouseup", "1")


def clipboard(display_name):
    """The CLIPBOARD's targets and its UTF-8 text, asked of its owner as any program asks."""
    from Xlib import X, display

    connection = display.Display(display_name)
    try:
        screen = connection.screen()
        requestor = screen.root.create_window(0, 0, 1, 1, 0, screen.root_depth)
        selection = connection.intern_atom("CLIPBOARD")
        into = connection.intern_atom("TUNARA_TEST_CLIPBOARD")

        def convert(target):
            requestor.convert_selection(selection, connection.intern_atom(target), into,
                                        X.CurrentTime)
            connection.flush()
            deadline = time.monotonic() + TIMEOUT
            while time.monotonic() < deadline:
                while connection.pending_events():
                    event = connection.next_event()
                    if event.type == X.SelectionNotify:
                        if event.property == X.NONE:
                            return None
                        return requestor.get_full_property(into, X.AnyPropertyType).value
                time.sleep(0.05)
            fail(f"the clipboard's owner did not answer for {target}")

        targets = convert("TARGETS")
        text = convert("UTF8_STRING")
        return ([connection.get_atom_name(atom) for atom in targets] if targets else [],
                text.decode() if text is not None else None)
    finally:
        connection.close()


def wait_for_copied(display_name, expected, what="the clipboard"):
    """Waits until the clipboard holds exactly the expected text, and returns its targets. Waits
    for that text, not for any: the clipboard may still hold what an earlier copy put there."""
    held = []

    def copied():
        targets, text = clipboard(display_name)
        held[:] = [text]
        return targets if text == expected else None

    return wait_for(f'"{expected}" on {what}', copied,
                    last=lambda: f"the clipboard held {held[0]!r}" if held else "nothing")


def main(program):
    require(tools=["Xvfb", "xdotool"], modules=["Xlib"])
    with DesktopSession() as session:
        session.start(program, DBUS_SESSION_BUS_ADDRESS=session.no_bus_address())
        main_window = wait_for(f'the window "{MAIN_TITLE}"', lambda: visible_window(MAIN_TITLE))
        click(content_origin(main_window, MAIN_CONTENT_HEIGHT), OPENER)
        window = wait_for(f'the window "{TITLE}"', lambda: visible_window(TITLE))
        origin = content_origin(window, CONTENT_HEIGHT)
        click(origin, FIELD)
        xdotool("type", "4.7")
        click(origin, CALCULATE)

        # The result is computed within the click; selecting it starts just inside its left edge
        # and ends to the right of its text.
        drag(origin, (RESULT_LEFT + 1, RESULT_MIDDLE), (RESULT_LEFT + 180, RESULT_MIDDLE))
        xdotool("key", "ctrl+c")

        targets = wait_for_copied(session.display, EXPECTED)
        rich = [target for target in targets if "html" in target or "opendocument" in target]
        if rich:
            fail(f"the clipboard offers formatted text as well: {rich}")
        print(f'the clipboard holds "{EXPECTED}" as {", ".join(targets)}')

        session.close_main_window_expecting_a_clean_end(MAIN_TITLE)
    print("passed: a result selected with the pointer was copied with Ctrl+C")


if __name__ == "__main__":
    main(sys.argv[1])
