#!/usr/bin/python3
"""Assistive technology moves the focus and writes the fields as the user's keys and mouse do.

Through the real bus (at-spi2-core) and the real program under Xvfb:
- A text typed into a field that refuses it, and the focus then given to the next field by the
  reader's SetFocus action or by Component.GrabFocus: the call is answered within a second, the
  refusal's box shows after it, and once the box is closed the focus is in the refused field.
- A text written by EditableText.SetTextContents (an on-screen keyboard, a screen reader) is the
  user's input: moving the focus on commits it, and the estimate follows it.
- A wheel of so many teeth that its diameter overflows: the module's description tells the
  overflowing figures as too large, never as "inf".

    focus_calls.py GEARMOD_BINARY
"""

import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

ANSWER_WITHIN = 1.0  # seconds
STATE_FOCUSED = 12
BOX = "  Error !"
REFUSAL = "Invalid input for the number teeth of the pinion z1."


def fields_of(main_window):
    return [f.node for f in main_window.tree()
            if f.role == "text" and "EditableText" in f.interfaces]


def module_label(main_window):
    for found in main_window.tree():
        if found.role == "label" and (found.name or "").startswith("Module "):
            return found
    raise Failure("no label of the governing module")


def focus_by(desk, node, how):
    """Gives the node the focus as a reader does; returns the seconds the call took."""
    started = time.monotonic()
    if how == "GrabFocus":
        answer = desk.call(node.path, desktop.ATSPI + "Component", "GrabFocus", "", ())
    else:
        names = [node.value_of("Action", "GetName", "i", i)
                 for i in range(node.get("Action", "NActions"))]
        answer = desk.call(node.path, desktop.ATSPI + "Action", "DoAction", "i",
                           (names.index("SetFocus"),))
    took = time.monotonic() - started
    if answer.refused:
        raise Failure("{} on {!r} was refused: {}".format(how, node.name, answer))
    return took


def boxes(desk, main_window):
    return [w for w in desk.windows(showing=True) if w.name != main_window.name]


def refusal_waits_for_no_box(desk, main_window, how, faults):
    z1, z2 = fields_of(main_window)[:2]
    focus_by(desk, z1, "SetFocus")
    desk.key("ctrl+a", "x")
    desktop.wait_for("the x typed", lambda: z1.value_of("Text", "GetText", "ii", 0, -1) == "x", 5)
    took = focus_by(desk, z2, how)
    if took > ANSWER_WITHIN:
        faults.append("{} on z2 was answered after {:.2f} s".format(how, took))
    box = desk.wait_for_window(BOX)
    if REFUSAL not in " ".join(f.name or "" for f in box.tree()):
        faults.append("{}: the box does not tell the refusal".format(how))
    desk.key("Return")
    desktop.wait_for("the box closed", lambda: not boxes(desk, main_window), 5)
    # The display has no window manager: the keyboard goes back to the main window as one
    # gives it back.
    desk.focus_window(main_window.name)
    try:
        desktop.wait_for("the focus in z1", lambda: STATE_FOCUSED in z1.states, 5)
    except Failure:
        faults.append("{}: the focus is not in z1 after the box".format(how))
    if STATE_FOCUSED in z2.states:
        faults.append("{}: z2 holds the focus after z1 was refused".format(how))
    # Put right for the next case.
    desk.key("ctrl+a", "2", "0", "Return")
    desktop.wait_for("z1 put right", lambda: not boxes(desk, main_window) and
                     z1.value_of("Text", "GetText", "ii", 0, -1) == "20", 5)


def main():
    desktop.in_private_session()
    scratch = tempfile.mkdtemp()
    env = {"CUPS_SERVER": os.path.join(scratch, "none.sock"), "HOME": scratch}
    faults = []
    with Desktop(sys.argv[1:], env=env) as desk:
        windows = [w for w in desk.windows(showing=True) if w.role == "frame"]
        if not windows:
            raise Failure("the main window did not show")
        main_window = windows[0]
        desk.focus_window(main_window.name)

        for how in ("SetFocus", "GrabFocus"):
            refusal_waits_for_no_box(desk, main_window, how, faults)

        z1, z2 = fields_of(main_window)[:2]
        focus_by(desk, z1, "SetFocus")
        z1.call("EditableText", "SetTextContents", "s", "40")
        focus_by(desk, z2, "SetFocus")
        label = module_label(main_window).name
        if not label.startswith("Module 4.577 mm"):
            faults.append("z1 set to 40 from outside and left: {!r}".format(label))

        before = module_label(main_window).node.get("Accessible", "Description")
        z2.call("EditableText", "SetTextContents", "s", "1e308")
        desk.key("Return")

        def described():
            said = module_label(main_window).node.get("Accessible", "Description")
            return said if said != before else None

        said = desktop.wait_for("the estimate for 1e308 teeth", described, 5)
        if "inf" in said or "d2 too large, a too large" not in said:
            faults.append("the module's description for 1e308 teeth: {!r}".format(said))

        faults += desk.end_by_its_button(main_window)
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    desktop.run(main)
