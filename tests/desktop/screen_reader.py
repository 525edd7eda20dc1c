#!/usr/bin/python3
"""What a screen reader reads and hears of the calculator, through the real bus.

The real program runs under Xvfb on a private AT-SPI bus (desktop.py) and is read and driven as
a screen reader and its user do: the tree of objects over the bus, the events the program sends
(heard as a screen reader registers for them), keys typed into its windows (xdotool) and its
buttons pressed through their actions. Orca itself does not run; what it would read is what it
asks the bus for: names, roles, texts, tables, and the showing of notifications and focus.

    screen_reader.py GEARMOD_BINARY
"""

import re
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
    "Module 6.730 mm; standard 8 rank 1, 7 rank 2":
        "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)\n"
        "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n"
        "  bending 13.3 % of σFP, contact 77.2 % of σHP\n"
        "With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n"
        "  bending 19.8 % of σFP, contact 94.3 % of σHP",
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

# Each help window as a reader reads it: its blocks of text in reading order, the symbols in
# their sentences, the formulas as text, and its tables (title, then row by row, the column
# heads first) as they stand between them.
# fmt: off
PAGES = {
    "Help: opens the help on the facewidth ratio": ("Facewidth Ratio", [
        "ψm = b / mn\n"
        "ψd1 = b / d1 = ψm · cos β / z1\n"
        "b - facewidth [mm]\n"
        "mn - normal module [mm]\n"
        "(at back cone for bevel gear)\n"
        "Re - outside cone distance [mm]\n"
        "CYLINDRICAL ( SPUR AND HELICAL ) GEARS\n"
        "Facewidth ratio ψm is most often between 10 to 25, exceptionally between 5 to 35.\n"
        "BEVEL GEARS\n"
        "Facewidth ratio ψm is most often between 7 to 12, exceptionally between 5 to 16\n"
        "(it depends on used manufacturing). Next facewidth type ψL is a criterion,\n"
        "which can move between 0.25 to 0.35. If outside, its value will blink redish.\n"
        "ψL = b / Re = ψm · 2·sin δ1 / z1",
    ]),
    "Help: opens the help on the factor KHbeta": ("Factor KHbeta", [
        "KHbeta - Face Load Distribution Factor (surface)\n"
        "Range from 1 (uniform contact along the facewidth) to circa 2.5 (one edge contact)\n"
        "This factor depends on facewidth ratio ψd1, transmission scheme and teeth surface "
        "hardness\n"
        "Note - any input of above mentioned parameters results in immediate changing KHbeta.\n"
        "As far as KHbeta is input directly, it will not change itself after changing other "
        "inputs,\n"
        "unless changing the number of transmission scheme (it clears direct input KHbeta).",
    ]),
    "Help: opens the help on the application factor KA": (
        "Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)", [
            "APPROXIMATE VALUES OF A FACTOR KA\n"
            "WITH RESPECT TO EXTERNAL DYNAMIC LOADS\n"
            "Gearbox Loading by a Driven Machine",
            ("APPROXIMATE VALUES OF A FACTOR KA WITH RESPECT TO EXTERNAL DYNAMIC LOADS", [
                ["Gearbox Loading by a Prime Mover", "Uniform", "Moderate Shock",
                 "Medium Shock", "Heavy Shock"],
                ["Uniform", "1.0", "1.25", "1.5", "1.75"],
                ["Moderate Shock", "1.1", "1.35", "1.6", "1.85"],
                ["Medium Shock", "1.25", "1.5", "1.75", "2.0"],
                ["Heavy Shock", "1.5", "1.75", "2.0", "2.25"],
            ]),
            "EXAMPLES OF DRIVEN MACHINES",
            ("EXAMPLES OF DRIVEN MACHINES", [
                ["Gearbox Loading", "Driven Machines"],
                ["Uniform", "generators, conveyors (belt, platform, worm), light elevators, feed "
                 "gears for machine tools, ventilators, turbo-blowers, turbo-compressors, mixers "
                 "for constant density materials"],
                ["Moderate Shock", "generators, gear pumps, rotary pumps"],
                ["Medium Shock", "main drives of machine tools, heavy elevators, turning gears "
                 "of cranes, mine ventilators, mixers for variable density materials, "
                 "multi-cylinder piston pumps, feeding pumps"],
                ["Heavy Impact", "presses, shears, rubber calenders, rolling mill stands, shovel "
                 "excavators, heavy centrifuges, heavy feed. pumps, drilling rigs, briquetting "
                 "presses, masticators"],
            ]),
            "EXAMPLES OF PRIME MOVERS",
            ("EXAMPLES OF PRIME MOVERS", [
                ["Gearbox Loading", "Prime Movers"],
                ["Uniform", "electric motor, steam turbine, gas turbine"],
                ["Moderate Shock", "hydraulic motor, steam turbine, gas turbine"],
                ["Medium Shock", "multi cylinder engine"],
                ["Heavy Shock", "single cylinder engine"],
            ]),
        ]),
}
# The standard normal modules in their two ranks, as the module table reads them: with a decimal
# point, which speech reads as a decimal number (the page shows the standard's decimal comma).
RANK_1 = ("0.05 0.06 0.08 0.1 0.12 0.15 0.2 0.25 0.3 0.4 0.5 0.6 0.8 1 1.25 1.5 2 2.5 3 4 5 6 "
          "8 10 12 16 20 25 32 40 50 60 80 100").split()
RANK_2 = ("0.055 0.07 0.09 0.11 0.14 0.18 0.22 0.28 0.35 0.45 0.55 0.7 0.9 1.125 1.375 1.75 "
          "2.25 2.75 3.5 4.5 5.5 7 9 11 14 18 22 28 36 45 55 70 90").split()


def modules_read(module_reading):
    """The module table as a reader reads it, the candidates of the governing module (as the
    main window reads it: "Module 7.465 mm; standard 8 rank 1, 9 rank 2") marked as such."""
    found = re.search(r"; standard (\S+) rank 1, (\S+) rank 2$", module_reading or "")
    candidates = list(found.groups()) if found else [None, None]

    def cell(value, rank):
        return value + ", candidate" if value == candidates[rank] else value

    return ("Table of normal modules [mm] by ČSN 01 4608", [
        ("Table of normal modules [mm] by ČSN 01 4608",
         [["Rank 1", "Rank 2"]] + [[cell(one, 0), cell(two, 1)] for one, two in
                                   zip(RANK_1, RANK_2 + [""])]),
        "Rank 1 - preferred\nRank 2 - second choice",
    ])
# The scheme picker's areas, in the order its keys move the frame through them.
# fmt: on
SCHEMES = [1, 2, 3, 3, 4, 5, 5, 6, 7]
PICKER = "Transmission scheme    (ČSN 01 4686 part 4, fig.1)"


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
    """The main window as a reader finds it, its objects as the program starts."""

    def __init__(self, desk):
        self.desk = desk
        self.window = desk.windows(showing=True)[0]
        self.objects = self.window.tree()

    def named(self, name, role=None):
        for found in self.objects:
            if found.name == name and (role is None or found.role == role):
                return found.node
        raise Failure("the main window has no {} named {!r}".format(role or "object", name))

    def field(self, name):
        return self.named(name, "text")

    def label_named_like(self, start):
        """The name of the label that reads as beginning with start, as it reads now."""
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


def read_page(desk, window):
    """A page as a reader reads it: each block of text by its text interface, each table by its
    cells, row by row, in the order of the page."""
    panes = [f.node for f in window.tree() if f.role == "panel"]
    if not panes:
        raise Failure("{!r} has no page".format(window.name))
    parts = []
    for part in panes[0].children():
        if part.role == "label":
            count = part.get("Text", "CharacterCount")
            parts.append(part.value_of("Text", "GetText", "ii", 0, count))
        elif part.role == "table":
            rows = part.get("Table", "NRows")
            columns = part.get("Table", "NColumns")
            cells = [[part.node(part.value_of("Table", "GetAccessibleAt", "ii", r, c)).name
                      for c in range(columns)] for r in range(rows)]
            parts.append((part.name, cells))
        else:
            parts.append("a {} named {!r}".format(part.role, part.name))
    return parts


def check_pages(desk, check, main):
    """Each help window and the module table read in reading order, their tables as tables."""
    windows = dict(PAGES)
    windows["Modules: shows the table of normal modules"] = modules_read(
        next((found.name for found in desk.survey(main.window)
              if found.role == "label" and re.match(r"Module \S+ mm;", found.name)), None))
    for button, (title, wanted) in windows.items():
        main.named(button, "push button").press()
        window = desk.wait_for_window(title)
        check.equal("what a reader reads of " + title, read_page(desk, window), wanted)
        # The headers of the tables, as a reader asks for them: the column heads are the first
        # row's cells, and where the first column heads the rows, a row's head is its first
        # cell.
        for table in (f.node for f in window.tree() if f.role == "table"):
            rows = table.get("Table", "NRows")
            columns = table.get("Table", "NColumns")

            def cell(row, column):
                return table.node(table.value_of("Table", "GetAccessibleAt", "ii", row, column))

            def head(what, index):
                found = table.node(table.value_of("Table", "Get{}Header".format(what), "i", index))
                return found.name if found is not None else None

            check.equal("the column heads of " + table.name,
                        [head("Column", c) for c in range(columns)],
                        [cell(0, c).name for c in range(columns)])
            row_heads = cell(1, 0).role == "row header"
            check.equal("the row heads of " + table.name,
                        [head("Row", r) for r in range(1, rows)],
                        [cell(r, 0).name if row_heads else None for r in range(1, rows)])
        desk.key("Escape")
        desk.wait_for_window(title, showing=False)


# The AT-SPI states of a cell in the focus.
STATE_FOCUSED = 12
STATE_SELECTED = 23
# What the keys give in the tables of a page, from its opening: the key, and the cell a reader is
# then told has the focus, read with its column head and its row head (None: the table has no
# heads of rows).
# fmt: off
TABLE_KEYS = {
    "Help: opens the help on the application factor KA": (PAGES[
        "Help: opens the help on the application factor KA"][0], [
            ("Tab", "1.0", "Uniform", "Uniform"),
            ("Right", "1.25", "Moderate Shock", "Uniform"),
            ("Down", "1.35", "Moderate Shock", "Moderate Shock"),
            ("End", "1.85", "Heavy Shock", "Moderate Shock"),
            ("Tab", "generators, conveyors (belt, platform, worm), light elevators, feed gears "
             "for machine tools, ventilators, turbo-blowers, turbo-compressors, mixers for "
             "constant density materials", "Driven Machines", "Uniform"),
            ("Tab", "electric motor, steam turbine, gas turbine", "Prime Movers", "Uniform"),
            ("Down", "hydraulic motor, steam turbine, gas turbine", "Prime Movers",
             "Moderate Shock"),
        ]),
    "Modules: shows the table of normal modules": ("Table of normal modules [mm] by ČSN 01 4608", [
        ("Tab", RANK_1[0], "Rank 1", None),
        ("Down", RANK_1[1], "Rank 1", None),
        ("Right", RANK_2[1], "Rank 2", None),
        ("Page_Down", "", "Rank 2", None),
        ("Left", RANK_1[-1], "Rank 1", None),
    ]),
}
# fmt: on


def check_table_keys(desk, check, main):
    """The tables of the K_A help and the module table from the keyboard: Tab goes into each
    table, the arrow keys move its cell, and a reader is told of each cell as the focus, finds
    it focused and selected, and reads its row and column heads from its table."""
    for button, (title, steps) in TABLE_KEYS.items():
        main.named(button, "push button").press()
        window = desk.wait_for_window(title)
        desk.focus_window(title)
        heard = desk.listen("focus:", "object:state-changed:focused")
        for key, name, column_head, row_head in steps:
            heard.clear()
            desk.key(key)
            what = "{} in {}: the focus on {!r}".format(key, title, name)
            try:
                heard.wait_for(what, lambda e: [f for f in focused(e) if f.role == "table cell"
                                                and f.name == name] or None)
            except Failure as failure:
                check.faults.append("{} (told {})".format(
                    failure, [(f.role, f.name) for f in focused(heard.events)]))
                break
            cell = [f for f in focused(heard.events) if f.role == "table cell"][-1].node
            check.true("{}: the cell is focused and selected".format(what),
                       {STATE_FOCUSED, STATE_SELECTED} <= cell.states)
            table = cell.node(cell.get("Accessible", "Parent"))
            index = cell.value_of("Accessible", "GetIndexInParent")
            row = table.value_of("Table", "GetRowAtIndex", "i", index)
            column = table.value_of("Table", "GetColumnAtIndex", "i", index)

            def head(what, at):
                found = table.node(table.value_of("Table", "Get{}Header".format(what), "i", at))
                return found.name if found is not None else None

            check.equal("{}: the heads of the cell".format(what),
                        (head("Column", column), head("Row", row)), (column_head, row_head))
        desk.key("Escape")
        desk.wait_for_window(title, showing=False)
        del window


def check_scheme_picker(desk, check, main):
    """The scheme picker's areas are read by scheme, its frame moves by the keys and a reader is
    told of each move as the focus, and Enter, Space and the digits pick."""
    scheme_field = main.field("Scheme number")
    choose = main.named("Choose: opens the transmission scheme picker", "push button")

    def open_picker():
        choose.press()
        return desk.wait_for_window(PICKER)

    def picked(scheme):
        desk.wait_for_window(PICKER, showing=False)
        desktop.wait_for("the scheme field to read {}".format(scheme),
                         lambda: scheme_field.value_of("Text", "GetText", "ii", 0, -1) ==
                         str(scheme), desk.seconds)

    window = open_picker()
    lists = [f.node for f in window.tree() if f.role == "list"]
    check.equal("the picker's lists", len(lists), 1)
    areas = lists[0].children()
    names = [a.name for a in areas]
    check.equal("the areas' schemes", [n.split(":")[0] for n in names],
                ["Scheme {}".format(n) for n in SCHEMES])
    check.true("each area says what it shows: {}".format(names),
               all(len(n.split(": ", 1)[-1]) > 20 for n in names) and len(set(names)) == 9)

    heard = desk.listen("focus:", "object:state-changed:focused")
    desk.key("Left")  # from no frame to the last area
    heard.wait_for("the frame on the last area",
                   lambda e: focused(e) and focused(e)[-1].node == areas[8] or None)
    desk.key("Left", "Left", "Right")
    heard.wait_for("the frame on the eighth area",
                   lambda e: len(focused(e)) >= 4 and focused(e)[-1].node == areas[7] or None)
    check.equal("told the frame's moves", [e.name for e in focused(heard.events)
                                           if e.type.startswith("focus:")],
                [names[8], names[7], names[6], names[7]])
    desk.key("Return")
    picked(6)

    open_picker()
    desk.key("2")
    picked(2)

    # The frame starts where the last pick left it: the second area.
    open_picker()
    desk.key("Tab", "Tab", "space")
    picked(3)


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
    leaves its range, and its return within it."""
    heard = desk.listen("object:state-changed:showing")
    psi = main.field("Facewidth ratio b/m")

    def told(what, count):
        """What the notifications said after one change: waits for count of them and then
        that no more come."""
        heard.wait_for(what, lambda e: len(notifications(e)) >= count or None)
        heard.pump(SETTLE)
        said = [e.name for e in notifications(heard.events)]
        heard.clear()
        return said

    main.type_into(psi, "10")
    module = told("the new module", 1)
    check.equal("heard after a new facewidth ratio", module,
                [main.label_named_like("Module ")])
    check.true("the module heard is new",
               module != ["Module 6.730 mm; standard 8 rank 1, 7 rank 2"])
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
    check.equal("heard with the ratio back in its range", told("the module and the ratio", 2),
                [main.label_named_like("Module "),
                 "Cone facewidth ratio 0.313, within 0.25 to 0.35"])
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
    desktop.wait_for("the box to close", lambda: "  Error !" not in desk.titles(), desk.seconds)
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
        status = None
        try:
            for part in (check_main_window, check_announcements, check_refusal, check_pages,
                         check_table_keys, check_scheme_picker):
                begun = time.monotonic()
                part(desk, check, main_window)
                figures.append((part.__name__, time.monotonic() - begun))
            main_window.named("End: ends the program", "push button").press()
            status = desk.end()
        except Failure as failure:
            # What was found before the part that could not go on is reported with it.
            check.faults.append("{}: {}".format(part.__name__, failure))
        reports = desk.sanitizer_reports()

    for name, seconds in figures:
        print("{:>5.1f} s {}".format(seconds, name))
    print("{:.1f} s in all".format(time.monotonic() - started))
    faults = check.faults
    if status not in (0, None):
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
