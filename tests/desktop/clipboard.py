"""The report pasted from the real clipboard: Ctrl+C sent to the real program under Xvfb with
xdotool, the clipboard read back with xclip as a plain-text editor takes it (text/plain) and as
a rich-text one does (text/html), and "Report copied" heard as a screen reader hears it.

    clipboard.py GEARMOD_BINARY
"""

import html.parser
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

# The start-up report's lines that a paste must hold as they are, tabs and blanks included.
# fmt: off
LINES = [
    "\t\t\t\t\tInputs to Preliminary Estimation :",
    "\t\t\tPinion teeth number z1\t\t\t\t20",
    "\t\t\tTorque in the pinion T1\t\t\t500\t\t[N·m]",
    "\t\t\t\t\tResults from Preliminary Estimation :",
    "\t\t\tModule from contact    \t\t\t\t 6.730\t\t[mm]",
    "\t\t\tReference diameter  d1 \t\t\t\t134.608\t[mm]",
    "\t\t\t\t\tStandard modules for the estimate :",
    "\t\t\tGoverning module    mn\t\t\t\t 6.730\t\t[mm]",
    "\t\t\tStandard module rank 1\t\t\t\t 8.000\t\t[mm]",
    "\t\t\tCentre distance      a\t\t\t\t240.000\t\t[mm]",
    "\t\t\tContact stress of σHP \t\t\t\t 94.3\t\t[%]",
]
# The rows of label, value and unit that the HTML table must hold among its rows.
ROWS = [
    ["Gearing Type", "Cylindrical", ""],
    ["Helix angle β", "0.000", "[°]"],
    ["Module from contact", "6.730", "[mm]"],
    ["Governing module    mn", "6.730", "[mm]"],
    ["Standard module rank 2", "7.000", "[mm]"],
    ["Bending stress of σFP", "19.8", "[%]"],
]
# fmt: on
REPORT_LINES = 42  # the 26 lines of the estimate and the 16 of the standard modules


class Table(html.parser.HTMLParser):
    """The rows of the tables of an HTML text, each a list of its cells' texts."""

    def __init__(self):
        super().__init__()
        self.rows = []
        self._cell = None

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self._cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self._cell is not None:
            self.rows[-1].append(self._cell)
            self._cell = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data


def pasted(desk, target):
    """The clipboard's content of one type, as a program that pastes it takes it."""
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                            env=dict(os.environ, DISPLAY=desk.display), capture_output=True,
                            timeout=desk.seconds)
    if result.returncode != 0:
        raise Failure("xclip -t {} said: {}".format(target, result.stderr.decode()))
    return result.stdout.decode("utf-8")


def main():
    if shutil.which("xclip") is None:
        print("FAIL: xclip is missing: run scripts/deps.sh test")
        return 1
    desktop.in_private_session()
    faults = []
    with Desktop(sys.argv[1:]) as desk:
        windows = [w for w in desk.windows(showing=True) if w.role == "frame"]
        if not windows:
            raise Failure("the main window did not show")
        main_window = windows[0]
        desk.focus_window(main_window.name)
        heard = desk.listen("object:state-changed:showing")
        desk.key("ctrl+c")
        heard.wait_for("Report copied", lambda events: [
            e for e in events if e.type.startswith("object:state-changed:showing")
            and e.detail == 1 and e.role == "notification" and e.name == "Report copied"] or None)

        text = pasted(desk, "text/plain")
        lines = text.split("\n")
        if lines[-1] != "":
            faults.append("the plain text does not end with a line end: {!r}".format(lines[-1]))
        lines = lines[:-1]
        if len(lines) != REPORT_LINES:
            faults.append("{} lines pasted, not {}".format(len(lines), REPORT_LINES))
        if len(lines) > 5 and lines[5] != "\t\t\t\t" + main_window.name:
            faults.append("the heading pasted: {!r}".format(lines[5]))
        for line in LINES:
            if line not in lines:
                faults.append("the plain text lacks {!r}".format(line))

        table = Table()
        table.feed(pasted(desk, "text/html"))
        rows = table.rows
        if len(rows) != sum(1 for line in lines if line.strip("\t ")):
            faults.append("{} rows of HTML for {} lines of text".format(len(rows), len(lines)))
        for row in ROWS:
            if row not in rows:
                faults.append("the HTML table lacks the row {!r}: {!r}".format(row, rows))
        if [main_window.name] not in rows:
            faults.append("the HTML table lacks the heading {!r}".format(main_window.name))

        faults += desk.end_by_its_button(main_window)
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    desktop.run(main)
