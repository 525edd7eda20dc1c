#!/usr/bin/python3
"""What a screen reader reads and hears of the calculator, through the real bus.

The real program runs under Xvfb on a private AT-SPI bus (desktop.py) and is read and driven as
a screen reader and its user do: the tree of objects over the bus, the events the program sends
(heard as a screen reader registers for them), keys typed into its windows (xdotool) and its
buttons pressed through their actions. Orca itself does not run; what it would read is what it
asks the bus for: names, roles, texts, tables, and the showing of notifications and focus.

    screen_reader.py GEARMOD_BINARY
"""

import sys
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

MAIN_TITLE = "Preliminary Estimation of the Module  -  Gear Module Estimator"

# The little labels that make up the glyphs beside the fields and the symbols, subscripts and
# units of the results: a reader does not read them, since the names of the fields and the
# readings of the results say them.
GLYPHS = {"z", "1", "2", "β", "m", "T", "ψ", "Scheme", "K", "H", "A", "σ", "0", "Flimb",
          "Hlim", "V", "HV", "m  =", "n", "m         =", "n bend", "n cont.", "[mm]",
          "Width b ="}

# The results at start, as a reader reads them, with what is read beside the modules.
# fmt: off
RESULTS = {
    "Module from bending 4.079 mm":
        "Standard normal module at least 4.079 mm: 5 (rank 1), 4.5 (rank 2)",
    "Module from contact 6.730 mm":
        "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)",
    "Module 6.730 mm": "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)",
    "Face width 101.0 mm": "",
}
# fmt: on
CHOOSE = {
    "Choose: opens the material table for the surface hardness",
    "Choose: opens the material table for the fatigue contact limit",
    "Choose: opens the material table for the fatigue bending limit",
    "Choose: opens the transmission scheme picker",
}
# How long a test waits to hear that nothing more comes.
SETTLE = 0.4


class Check:
    """Collects the faults of a run, each with what was read."""

    def __init__(self):
        self.faults = []

    def equal(self, what, got, want):
        if got != want:
            self.faults.append("{}: {!r}, not {!r}".format(what, got, want))

    def true(self, what, condition):
        if not condition:
            self.faults.append(what)


def notifications(events):
    return [e for e in events if e.type.startswith("object:state-changed:showing")
            and e.detail == 1 and e.role == "notification"]


def focused(events):
    """The objects that a reader is told have the focus, in order."""
    return [e for e in events if e.type.startswith("focus:")
            or (e.type.startswith("object:state-changed:focused") and e.detail == 1)]


class MainWindow:
    def __init__(self, desk):
        self.desk = desk
        self.window = desk.wait_for_window(desk.windows(showing=True)[0].name)
        self.objects = self.window.tree()

    def named(self, name, role=None):
        for found in self.objects:
            if found.name == name and (role is None or found.role == role):
                return found.node
        raise Failure("the main window has no {} named {!r}".format(role or "object", name))

    def field(self, name):
        return self.named(name, "text")

    def label_named_like(self, start):
        for found in self.desk.survey(self.window):
            if found.role == "label" and found.name.startswith(start):
                return found.name
        return None

    def type_into(self, field, text):
        """Puts the focus into a field as a reader's user does (its SetFocus action), selects
        its text and types a new one and Enter."""
        actions = [field.value_of("Action", "GetName", "i", i)
                   for i in range(field.get("Action", "NActions"))]
        field.value_of("Action", "DoAction", "i", actions.index("SetFocus"))
        keys = ["ctrl+a"] + [{".": "period"}.get(c, c) for c in text] + ["Return"]
        self.desk.key(*keys)


def check_main_window(desk, check, main):
    check.equal("the main window's role", main.window.role, "frame")
    for found in main.objects:
        if found.role == "label":
            check.true("the glyph label {!r} is read".format(found.name),
                       found.name not in GLYPHS)
        if found.name in ("Virtual gear", "Load input", "Bending", "Contact") and \
                found.role != "label":
            check.equal("the role of the group {!r}".format(found.name), found.role, "panel")
    buttons = {f.name for f in main.objects if f.role == "push button"}
    check.true("the Choose buttons read {}".format(sorted(b for b in buttons if "Choose" in b)),
               CHOOSE <= buttons)
    for reading, description in RESULTS.items():
        label = main.named(reading, "label")
        check.equal("the description of " + reading,
                    label.get("Accessible", "Description"), description)


def check_announcements(desk, check, main):
    """A changed governing module is heard once, as is the cone ratio's warning when the ratio
    leaves its range."""
    heard = desk.listen("object:state-changed:showing")
    psi = main.field("Facewidth ratio b/m")

    def told(what, count):
        """What the notifications said after one change: waits for count of them and then
        that no more come."""
        said = heard.wait_for(what, lambda e: len(notifications(e)) >= count or None)
        heard.pump(SETTLE)
        said = [e.name for e in notifications(heard.events)]
        heard.clear()
        return said

    main.type_into(psi, "10")
    module = told("the new module", 1)
    check.equal("heard after a new facewidth ratio", module,
                [main.label_named_like("Module ")])
    check.true("the module heard is new", module != ["Module 6.730 mm"])
    main.type_into(psi, "10")
    heard.pump(SETTLE)
    check.equal("heard after the same ratio again", notifications(heard.events), [])

    main.named("Bevel", "radio button").press()
    said = told("the bevel pair's module and warning", 2)
    warning = "Cone facewidth ratio 0.447, outside 0.25 to 0.35"
    check.equal("heard after the bevel switch", said,
                [main.label_named_like("Module "), warning])
    check.equal("the cone ratio read", main.label_named_like("Cone facewidth ratio"), warning)
    main.type_into(psi, "7")
    check.equal("heard with the ratio back in its range", told("the module", 1),
                [main.label_named_like("Module ")])
    main.type_into(psi, "15")
    check.equal("heard with the ratio out of it again", told("the module and warning", 2),
                [main.label_named_like("Module "),
                 "Cone facewidth ratio 0.671, outside 0.25 to 0.35"])


def check_refusal(desk, check, main):
    """After a refused input and its box, the field that the focus went back to is the last
    thing a reader is told has the focus, after the main window itself."""
    heard = desk.listen("focus:", "object:state-changed:focused", "window:activate")
    ka = main.field("Application factor KA")
    main.type_into(ka, "0.5")
    desk.wait_for_window("  Error !")
    heard.clear()
    desk.key("Return")
    # The box is made for the refusal and goes with it.
    desktop.wait_for("the box to close",
                     lambda: all(w.name != "  Error !" for w in desk.windows(showing=True)),
                     desk.seconds)
    heard.wait_for("the focus back in the field",
                   lambda e: focused(e) and focused(e)[-1].node == ka or None)
    heard.pump(SETTLE)
    events = heard.events
    activated = [i for i, e in enumerate(events) if e.type.startswith("window:activate")]
    check.true("the main window is activated again: {}".format(events),
               activated and events[activated[-1]].name.startswith(MAIN_TITLE))
    after = focused(events[activated[-1]:]) if activated else []
    check.equal("told the focus after the window", [e.name for e in after[-1:]],
                ["Application factor KA"])
    # The field still holds the refused text; put it right.
    main.type_into(ka, "1.5")


def main():
    desktop.in_private_session()
    started = time.monotonic()
    check = Check()
    figures = []
    with Desktop(sys.argv[1:]) as desk:
        main_window = MainWindow(desk)
        desk.focus_window(main_window.window.name)
        for part in (check_main_window, check_announcements, check_refusal):
            begun = time.monotonic()
            part(desk, check, main_window)
            figures.append((part.__name__, time.monotonic() - begun))
        main_window.named("End: ends the program", "push button").press()
        status = desk.end()
        reports = desk.sanitizer_reports()

    for name, seconds in figures:
        print("{:>5.1f} s {}".format(seconds, name))
    print("{:.1f} s in all".format(time.monotonic() - started))
    faults = check.faults
    if status != 0:
        faults.append("the program ended with status {}".format(status))
    faults += reports
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
