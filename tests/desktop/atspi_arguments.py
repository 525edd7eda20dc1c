#!/usr/bin/python3
"""Any program on the desktop's accessibility bus may send the calculator any arguments.

Through the real bus (at-spi2-core) and the real program under Xvfb, every window is opened
from the main window's buttons as a screen reader's user opens it, and every accessible object
in it is sent the AT-SPI calls that take an index, an offset, a row, a column or a point, each
with -1, 0, the last, one past the last and a huge value. The program must answer every call,
with the object asked for where there is one and with no object (or a refusal) where there is
none, and it must end cleanly at the end. The material table must read as a table of its 46
materials under its column headers, and tell every cell at the same place whichever call is
asked: child, row and column.

Calls that Qt's own bridge cannot take are sent too, one by one, each to be answered within a
second with the program alive: every method that takes arguments, called without them; the
extents of the range from the smallest to the largest offset; an insertion of a text with a
huge length; every property at once; the ranges of text within a box. The dialog that saves the report as a PDF (Qt's own file dialog, reached from the
box that a print without a printing service shows) is probed as the program's windows are, its
views with rows and columns that are not there. Every input field, emptied too, and the
dialog's file name read as one run of attributes over the whole text, which is what a screen
reader reads a value by.

    atspi_arguments.py GEARMOD_BINARY
"""

import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

HUGE = 2**31 - 1
MAIN_TITLE_END = "Gear Module Estimator"

# The secondary windows, each with the main window's button that opens it.
# fmt: off
WINDOWS = [
    ("Choose: opens the material table for the surface hardness",
     "Endurance numbers and material qualities    (ČSN 01 4686 part 5, tab.12)"),
    ("Choose: opens the transmission scheme picker",
     "Transmission scheme    (ČSN 01 4686 part 4, fig.1)"),
    ("Help: opens the help on the facewidth ratio", "Facewidth Ratio"),
    ("Help: opens the help on the factor KHbeta", "Factor KHbeta"),
    ("Help: opens the help on the application factor KA",
     "Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)"),
    ("Modules: shows the table of normal modules",
     "Table of normal modules [mm] by ČSN 01 4608"),
]
# fmt: on
SAVE_TITLE = "Save the Report as PDF"
SAVE_BUTTON = "Save as PDF\u2026"
# Seconds within which every call is answered, whatever its arguments.
ANSWER_WITHIN = 1.0
MATERIAL_ROWS = 46
MATERIAL_COLUMNS = 10
MATERIAL_HEADINGS = ["No.", "Material", "Label ČSN",
                     "Method of thermal or thermochemical treatment", "Ultimate tensile stress Rm",
                     "Yield point Re or Rp0,2", "Core hardness JHV", "Surface hardness VHV",
                     "Fatigue contact limit σ⁰Hlim", "Fatigue bending limit σ⁰Flimb"]


def indices(count):
    """The indices that a list of count things is tried with: -1, 0, the last, one past the
    last and a huge one."""
    return sorted({-1, 0, count - 1, count, HUGE})


def refused_or(value):
    """A check that the answer is a refusal or the given empty value."""
    return lambda answer: answer.refused or answer.value == value


def no_object(answer):
    return answer.refused or answer.value[1] == desktop.NULL_PATH


def reference(answer):
    return answer.refused or (isinstance(answer.value, tuple) and len(answer.value) == 2)


def text_answer(answer):
    return answer.refused or isinstance(answer.value, (str, tuple, int))


def no_text(answer):
    """A text, or a text with its bounds, that is empty."""
    value = answer.value
    return answer.refused or (value[0] if isinstance(value, tuple) else value) == ""


class Probe:
    """Queues the calls of each object with the check of each answer, sends them all at once
    and keeps the faults."""

    def __init__(self, desk):
        self.desk = desk
        self.faults = []
        self.pending = []

    def ask(self, node, interface, method, signature, args, check=None):
        self.pending.append(((node, interface, method, signature, args), check))

    def flush(self):
        requests = [request for request, _ in self.pending]
        answers = self.desk.call_all(requests)
        for (request, check), answer in zip(self.pending, answers):
            if check is not None and not check(answer):
                node, interface, method, _, args = request
                self.faults.append("{} {!r} ({}): {}.{}{}: {}".format(
                    node, node.name, node.role, interface, method, args, answer))
        self.pending = []

    # Accessible: the children by index.
    def children(self, node, children, own=True):
        """own: the child at an index must be the one of the list of children. (Qt's own item
        views make a new object for a heading each time it is asked for, and count headings
        that they then do not give.)"""
        for index in indices(len(children)):
            if 0 <= index < len(children):
                want = children[index]
                check = lambda a, want=want: not a.refused and node.node(a.value) == want
                if not own:
                    check = lambda a: not a.refused
            else:
                check = no_object
            self.ask(node, "Accessible", "GetChildAtIndex", "i", (index,), check)

    # Component: points far outside, in every kind of coordinates and in a kind that does not
    # exist.
    def component(self, node):
        for x, y in [(-1, -1), (HUGE, HUGE), (-HUGE, -HUGE)]:
            for coords in (0, 1, 2, HUGE):
                check = no_object if abs(x) == HUGE else reference
                self.ask(node, "Component", "GetAccessibleAtPoint", "iiu", (x, y, coords), check)
            # No object covers a point off the screen. (Qt 6.4 takes a kind of coordinates
            # that does not exist for the window's, and moves only the top left corner of an
            # object's rectangle into the window's coordinates, so those answers say nothing.)
            self.ask(node, "Component", "Contains", "iiu", (x, y, 0), refused_or(False))
            self.ask(node, "Component", "Contains", "iiu", (x, y, HUGE))
        for coords in (3, HUGE):
            self.ask(node, "Component", "GetExtents", "u", (coords,))
            self.ask(node, "Component", "GetPosition", "u", (coords,))

    # Action: the names, descriptions and keys of actions that do not exist, and doing them.
    def action(self, node):
        count = node.get("Action", "NActions")
        for index in indices(count):
            for method in ("GetName", "GetDescription", "GetKeyBinding"):
                if 0 <= index < count:
                    check = lambda a: not a.refused and isinstance(a.value, str)
                else:
                    check = refused_or("")
                self.ask(node, "Action", method, "i", (index,), check)
            if not 0 <= index < count:
                self.ask(node, "Action", "DoAction", "i", (index,), refused_or(False))

    # Text: offsets and ranges around and beyond the text, and selections that do not exist.
    def text(self, node):
        count = node.get("Text", "CharacterCount")
        offsets = indices(count + 1)
        for start in offsets:
            # Beyond the end of the text there is no text at all.
            beyond = start > count
            self.ask(node, "Text", "GetCharacterAtOffset", "i", (start,), text_answer)
            for boundary in (0, 1, 2, 3, 4, 5, 6, HUGE):
                for method in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
                    self.ask(node, "Text", method, "iu", (start, boundary),
                             no_text if beyond else text_answer)
            for granularity in (0, 1, 4, HUGE):
                self.ask(node, "Text", "GetStringAtOffset", "iu", (start, granularity),
                         text_answer)
            self.ask(node, "Text", "GetCharacterExtents", "iu", (start, 0))
            self.ask(node, "Text", "GetAttributes", "i", (start,))
            self.ask(node, "Text", "GetAttributeRun", "ib", (start, False))
            for end in offsets:
                self.ask(node, "Text", "GetText", "ii", (start, end),
                         no_text if beyond else text_answer)
                self.ask(node, "Text", "GetRangeExtents", "iiu", (start, end, 0))
        for index in indices(node.value_of("Text", "GetNSelections")):
            self.ask(node, "Text", "GetSelection", "i", (index,))
        for x, y in [(-1, -1), (HUGE, HUGE), (-HUGE, -HUGE)]:
            self.ask(node, "Text", "GetOffsetAtPoint", "iiu", (x, y, 0))

    # Table: cells, rows, columns and children out of range, each with the empty answer.
    def table(self, node, children, own=True):
        """own: a table of the program's, whose cells are checked too (where each stands,
        whichever way it is asked, check_material_numbering); of Qt's own views only what lies
        outside the rows and columns is checked."""
        rows = node.get("Table", "NRows")
        columns = node.get("Table", "NColumns")

        for row in indices(rows):
            for column in indices(columns):
                args = (row, column)
                if 0 <= row < rows and 0 <= column < columns:
                    if not own:
                        continue
                    self.ask(node, "Table", "GetAccessibleAt", "ii", args,
                             lambda a: node.node(a.value) in children)
                    self.ask(node, "Table", "GetIndexAt", "ii", args,
                             lambda a: 0 <= a.value < len(children))
                    for method in ("GetRowExtentAt", "GetColumnExtentAt"):
                        self.ask(node, "Table", method, "ii", args, lambda a: a.value == 1)
                    self.ask(node, "Table", "IsSelected", "ii", args)
                else:
                    self.ask(node, "Table", "GetAccessibleAt", "ii", args, no_object)
                    self.ask(node, "Table", "GetIndexAt", "ii", args, refused_or(-1))
                    for method in ("GetRowExtentAt", "GetColumnExtentAt"):
                        self.ask(node, "Table", method, "ii", args, refused_or(0))
                    self.ask(node, "Table", "IsSelected", "ii", args, refused_or(False))
        for count, what in ((rows, "Row"), (columns, "Column")):
            for index in indices(count):
                if 0 <= index < count:
                    continue
                self.ask(node, "Table", "Get{}Description".format(what), "i", (index,),
                         refused_or(""))
                self.ask(node, "Table", "Get{}Header".format(what), "i", (index,), no_object)
                for method in ("Is{}Selected", "Add{}Selection", "Remove{}Selection"):
                    self.ask(node, "Table", method.format(what), "i", (index,), refused_or(False))
        if not own:
            return
        last_row = range(len(children) - columns, len(children))
        for index in sorted(set(indices(len(children))) | set(last_row)):
            if 0 <= index < len(children):
                for method in ("GetRowAtIndex", "GetColumnAtIndex"):
                    self.ask(node, "Table", method, "i", (index,))
                # A cell in the table's rows and columns, or a child that is no cell (a
                # header), which has no place.
                self.ask(node, "Table", "GetRowColumnExtentsAtIndex", "i", (index,),
                         lambda a: not a.refused and (
                             (a.value[0] and 0 <= a.value[1] < rows and 0 <= a.value[2] < columns
                              and a.value[3:5] == (1, 1))
                             or (not a.value[0] and a.value[1:5] == (-1, -1, 0, 0))))
            else:
                for method in ("GetRowAtIndex", "GetColumnAtIndex"):
                    self.ask(node, "Table", method, "i", (index,), refused_or(-1))
                # No cell there: not found, or found nowhere (at row -1, spanning nothing).
                self.ask(node, "Table", "GetRowColumnExtentsAtIndex", "i", (index,),
                         lambda a: a.refused or not a.value[0] or (a.value[1] < 0
                                                                    and a.value[3] == 0))

    def hostile(self, node, interface, method, signature="", args=()):
        """Sends one call that Qt's bridge would not survive by itself: it must be answered,
        within a second, and the program must live on."""
        started = time.monotonic()
        answer = self.desk.call(node.path, desktop._interface(interface), method, signature,
                                args)
        took = time.monotonic() - started
        self.desk.alive()
        if took > ANSWER_WITHIN:
            self.faults.append("{} {}.{}{}: answered after {:.1f} s".format(
                node, interface, method, args, took))
        return answer

    def without_arguments(self, node, interfaces):
        """Every method of the object's interfaces that takes arguments, called without them:
        refused."""
        for interface, method in METHODS_WITH_ARGUMENTS:
            if interface in interfaces or interface.startswith("org.freedesktop."):
                answer = self.hostile(node, interface, method)
                if not answer.refused:
                    self.faults.append("{} {}.{}() without its arguments: {}".format(
                        node, interface, method, answer))

    def huge_ranges(self, node, interfaces):
        """The extents of the widest range of offsets, inserting a text with a huge length, and
        the calls that Qt's bridge never answers by itself: every property at once, the ranges
        of text within a box."""
        self.hostile(node, "org.freedesktop.DBus.Properties", "GetAll", "s",
                     (desktop.ATSPI + "Accessible",))
        if "Text" in interfaces:
            for args in ((-HUGE - 1, HUGE, 0), (0, HUGE, 0), (-HUGE - 1, 0, 0)):
                self.hostile(node, "Text", "GetRangeExtents", "iiu", args)
            self.hostile(node, "Text", "GetBoundedRanges", "iiiiuuu", (0, 0, 100, 100, 0, 0, 0))
        if "EditableText" in interfaces:
            before = node.value_of("Text", "GetText", "ii", 0, -1)
            answer = self.hostile(node, "EditableText", "InsertText", "isi", (0, "nan", HUGE))
            after = node.value_of("Text", "GetText", "ii", 0, -1)
            if not answer.refused or after != before:
                self.faults.append("{} InsertText(0, 'nan', {}): {}, the text {!r} became {!r}"
                                   .format(node, HUGE, answer, before, after))

    def window(self, window, own=True):
        """Probes the window and every object in it: the number of objects. Every object is
        asked for its children by index, every table for its cells, rows and columns. The
        other calls go to the first and the last object of each kind (a role with its
        interfaces): the objects of one kind are answered by the same code, and a window has
        hundreds of a kind (the texts of a page, the cells of a table). own: a window of the
        program's (see table)."""
        objects = window.tree()
        kinds = {}
        for found in objects:
            kinds.setdefault((found.role, tuple(found.interfaces)), []).append(found.node)
        probed = {n for nodes in kinds.values() for n in (nodes[0], nodes[-1])}
        for node, _, _, interfaces, children in objects:
            self.children(node, children, own)
            if "Table" in interfaces:
                self.table(node, children, own)
            if node in probed:
                if "Component" in interfaces:
                    self.component(node)
                if "Action" in interfaces:
                    self.action(node)
                if "Text" in interfaces:
                    self.text(node)
            if len(self.pending) > 2000:
                self.flush()
        self.flush()
        for node, _, _, interfaces, _ in objects:
            if node in probed:
                self.without_arguments(node, interfaces)
                self.huge_ranges(node, interfaces)
        self.desk.alive()
        return objects


# The methods that take arguments, by interface.
# fmt: off
METHODS_WITH_ARGUMENTS = [
    ("Accessible", "GetChildAtIndex"),
    ("Action", "DoAction"), ("Action", "GetName"), ("Action", "GetDescription"),
    ("Action", "GetKeyBinding"),
    ("Component", "GetExtents"), ("Component", "Contains"), ("Component", "GetPosition"),
    ("Component", "GetAccessibleAtPoint"),
    ("Text", "GetText"), ("Text", "GetCharacterAtOffset"), ("Text", "GetTextAtOffset"),
    ("Text", "GetAttributeRun"), ("Text", "GetRangeExtents"), ("Text", "GetSelection"),
    ("EditableText", "InsertText"), ("EditableText", "DeleteText"),
    ("EditableText", "SetTextContents"),
    ("Table", "GetAccessibleAt"), ("Table", "GetRowExtentAt"), ("Table", "IsSelected"),
    ("Table", "GetRowDescription"),
    ("org.freedesktop.DBus.Properties", "Get"), ("org.freedesktop.DBus.Properties", "GetAll"),
]
# fmt: on


def check_runs(desk, fields):
    """Each field's text is one run of attributes, from its start to its end, at every offset
    in it: a screen reader reads a value up to the end of its last run."""
    faults = []
    for field in fields:
        count = field.get("Text", "CharacterCount")
        for offset in range(count + 1):
            for method, args in (("GetAttributes", (offset,)),
                                 ("GetAttributeRun", (offset, False))):
                answer = field.call("Text", method, "i" + "b" * (len(args) - 1), *args)
                if answer.refused or tuple(answer.value[1:]) != (0, count):
                    faults.append("{} {!r} {}{}: {}, not the run (0, {})".format(
                        field, field.name, method, args, answer, count))
    return faults


def check_field_runs(desk, objects):
    """The runs of every input field of the main window, and of one emptied."""
    fields = [f.node for f in objects if f.role == "text" and "EditableText" in f.interfaces]
    if len(fields) != 11:
        return ["the main window has {} input fields, not 11".format(len(fields))]
    faults = check_runs(desk, fields)
    field = fields[3]
    shown = field.value_of("Text", "GetText", "ii", 0, -1)
    field.value_of("EditableText", "SetTextContents", "s", "")
    if field.get("Text", "CharacterCount") != 0:
        faults.append("{} could not be emptied".format(field))
    faults += check_runs(desk, [field])
    field.value_of("EditableText", "SetTextContents", "s", shown)
    return faults


def probe_save_dialog(desk, probe, buttons):
    """Opens the dialog that saves the report as a PDF (a print without a printing service
    offers it), probes it, reads its file name's runs and closes it: the figures and faults."""
    buttons["Print: prints the report on the default printer"].press()
    box = wait_for_dialog(desk, lambda d: SAVE_BUTTON in [f.name for f in d.tree()])
    box.find(SAVE_BUTTON, "push button").press()
    dialog = desk.wait_for_window(SAVE_TITLE)
    calls = desk.calls
    objects = probe.window(dialog, own=False)
    figures = (SAVE_TITLE, len(objects), desk.calls - calls)
    views = [f for f in objects if "Table" in f.interfaces]
    names = [f.node for f in objects if f.role == "text" and "EditableText" in f.interfaces
             and f.node.get("Text", "CharacterCount") > 0]
    faults = []
    if len(views) < 2:
        faults.append("the save dialog shows {} views, not its list and its details".format(
            len(views)))
    if not any(n.value_of("Text", "GetText", "ii", 0, -1).endswith(".pdf") for n in names):
        faults.append("the save dialog has no field with the file name")
    faults += check_runs(desk, names)
    dialog.find("Cancel", "push button").press()
    # The dialog goes with its call.
    desktop.wait_for("the save dialog to go", lambda: SAVE_TITLE not in desk.titles(),
                     desk.seconds)
    return figures, faults


def wait_for_dialog(desk, found):
    """The first shown window of the program that found(window) accepts."""
    return desktop.wait_for(
        "a dialog", lambda: next((w for w in desk.windows(showing=True) if found(w)), None),
        desk.seconds)


def check_material_numbering(desk, table):
    """The material table reads as its 46 materials in 10 columns under their headers. Every
    cell stands at the same row and column by every call that tells a place: its index among
    the children, the cell at a row and column, the row and the column of an index, and the
    extents at an index. The children that are no cells are the column headers, in their order,
    and what the reader is not shown (the table's hidden row headers, the corner above them)."""
    faults = []
    rows = table.get("Table", "NRows")
    columns = table.get("Table", "NColumns")
    children = table.children()
    if (rows, columns) != (MATERIAL_ROWS, MATERIAL_COLUMNS):
        return ["rows, columns: {}, {}".format(rows, columns)]
    places = [(row, column) for row in range(rows) for column in range(columns)]
    answers = desk.call_all([(table, "Table", "GetIndexAt", "ii", place) for place in places])
    if any(a.refused for a in answers):
        return ["GetIndexAt refused: {}".format([a for a in answers if a.refused][:3])]
    index_of = dict(zip(places, (a.value for a in answers)))
    if not all(0 <= i < len(children) for i in index_of.values()):
        return ["GetIndexAt outside the {} children: {}".format(len(children), index_of)]
    cells = {index: place for place, index in index_of.items()}
    if len(cells) != len(places):
        faults.append("{} cells at {} indices".format(len(places), len(cells)))
    # Qt 6.4's bridge maps no TableCell interface; where a later one does, it is checked too.
    with_cell_interface = "TableCell" in children[index_of[(0, 0)]].interfaces
    requests = []
    wanted = []

    def want(node, method, args, value, interface="Table"):
        requests.append((node, interface, method, "i" * len(args), args))
        wanted.append(value)

    for (row, column), index in index_of.items():
        cell = children[index]
        want(cell, "GetIndexInParent", (), index, "Accessible")
        want(cell, "GetRoleName", (), "cell", "Accessible")
        want(table, "GetAccessibleAt", (row, column), cell)
        want(table, "GetRowAtIndex", (index,), row)
        want(table, "GetColumnAtIndex", (index,), column)
        want(table, "GetRowColumnExtentsAtIndex", (index,), (True, row, column, 1, 1))
        if with_cell_interface:
            want(cell, "GetRowColumnSpan", (), (row, column, 1, 1), "TableCell")
    for column in range(columns):
        want(table, "GetColumnHeader", (column,), MATERIAL_HEADINGS[column])
    for request, value, answer in zip(requests, wanted, desk.call_all(requests)):
        got = answer.value
        node, _, method, _, args = request
        if method == "GetColumnHeader":
            got = table.node(got).name if not answer.refused else None
        elif isinstance(value, desktop.Node):
            got = table.node(got) if not answer.refused else None
        elif isinstance(value, tuple) and isinstance(got, tuple):
            got = got[:len(value)]
        if got != value:
            faults.append("{}{} on {}: {!r}, not {!r}".format(method, args, node, got, value))
    # The children that are no cells: the column headers in order, and what is not shown, but
    # for the first child, the corner above the row headers: Qt's table view tells it as a
    # panel without a name, shown or not.
    others = [child for index, child in enumerate(children) if index not in cells]
    headers = [child.name for child in others if child.role == "column header"]
    if headers != MATERIAL_HEADINGS:
        faults.append("the column headers read {!r}".format(headers))
    if children[0].role != "panel" or children[0].name:
        faults.append("the first child is {} {!r}, not the corner".format(children[0].role,
                                                                        children[0].name))
    shown = [child for child in others[1:] if child.role != "column header" and child.showing]
    if shown:
        faults.append("children shown that are neither cells nor headers: {}".format(
            [(child.role, child.name) for child in shown]))
    # The texts in their places: material n is row n - 1.
    expected = {(0, 0): "1", (0, 1): "nodular cast iron", (45, 0): "46",
                (45, 1): "structural carbon steel", (45, 9): "650"}
    for (row, column), text in expected.items():
        name = children[index_of[(row, column)]].name
        if name != text:
            faults.append("cell ({}, {}) reads {!r}, not {!r}".format(row, column, name, text))
    return faults


def main():
    desktop.in_private_session()
    started = time.monotonic()
    figures = []
    # No printing service: a print offers to save the report as a PDF.
    scratch = tempfile.mkdtemp(prefix="gearmod-atspi-")
    env = {"CUPS_SERVER": os.path.join(scratch, "none.sock"), "HOME": scratch}
    with Desktop(sys.argv[1:], env=env) as desk:
        probe = Probe(desk)
        # The check stands in front of Qt's bridge from the program's first object on the bus.
        probe.without_arguments(desk.app, ["Accessible"])
        main_window = desk.windows(showing=True)[0]
        if MAIN_TITLE_END not in main_window.name:
            raise Failure("the first window is {!r}".format(main_window.name))
        calls = desk.calls
        main_objects = probe.window(main_window)
        figures.append((main_window.name, len(main_objects), desk.calls - calls))
        buttons = {f.name: f.node for f in main_objects if f.role == "push button"}
        runs = check_field_runs(desk, main_objects)
        saved, save_faults = probe_save_dialog(desk, probe, buttons)
        figures.append(saved)
        runs += save_faults

        numbering = []
        for button_name, title in WINDOWS:
            buttons[button_name].press()
            shown = desk.wait_for_window(title)
            calls = desk.calls
            objects = probe.window(shown)
            figures.append((title, len(objects), desk.calls - calls))
            tables = [f.node for f in objects if f.role == "table"]
            if title == WINDOWS[0][1]:
                numbering = check_material_numbering(desk, tables[0])
            desk.key("Escape")
            desk.wait_for_window(title, showing=False)

        buttons["End: ends the program"].press()
        status = desk.end()
        reports = desk.sanitizer_reports()

    for title, objects, calls in figures:
        print("{:>6} calls on {:>4} objects: {}".format(calls, objects, title))
    print("{} calls in {:.1f} s".format(desk.calls, time.monotonic() - started))
    shutil.rmtree(scratch, ignore_errors=True)
    faults = probe.faults + numbering + runs
    if status != 0:
        faults.append("the program ended with status {}".format(status))
    faults += reports
    for fault in faults[:40]:
        print("FAULT:", fault)
    if faults:
        print("{} faults".format(len(faults)))
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
