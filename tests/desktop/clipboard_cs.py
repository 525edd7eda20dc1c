"""The report pasted from the real clipboard on a Czech desktop: Ctrl+C sent to the real program
under Xvfb with xdotool, the clipboard read back with xclip as plain text and as HTML, and the
notice of the copy heard as a screen reader hears it, all in Czech.

Checked: a few texts written out in Czech (a heading and a row of the plain text, the row's
cells in the HTML table, the notice), and every line and cell against the translation in the
tree (czech.py): no English text of the program where the translation has its own, no decimal
comma.

    clipboard_cs.py GEARMOD_BINARY
"""

import os
import shutil
import sys

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import czech  # noqa: E402
import desktop  # noqa: E402
from clipboard import REPORT_LINES, Table, pasted  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

# What the program says in Czech, as the translation words it.
COPIED = "Protokol zkopírován"
END_BUTTON = "Konec: ukončí program"
LINES = [
    "\t\t\t\t\tZadání předběžného odhadu:",
    "\t\t\tModul z dotyku         \t\t\t\t 6.730\t\t[mm]",
]
ROWS = [
    ["Modul z dotyku", "6.730", "[mm]"],
]


def main():
    if shutil.which("xclip") is None:
        print("FAIL: xclip is missing: run scripts/deps.sh test")
        return 1
    desktop.in_private_session()
    os.environ.update(czech.DESKTOP)
    translation = czech.tree_translation()
    faults = []
    with Desktop(sys.argv[1:]) as desk:
        windows = [w for w in desk.windows(showing=True) if w.role == "frame"]
        if not windows:
            raise Failure("the main window did not show")
        main_window = windows[0]
        desk.focus_window(main_window.name)
        heard = desk.listen("object:state-changed:showing")
        desk.key("ctrl+c")
        notices = heard.wait_for("the notice of the copy", lambda events: [
            e.name for e in events if e.type.startswith("object:state-changed:showing")
            and e.detail == 1 and e.role == "notification"] or None)
        if notices != [COPIED]:
            faults.append("the copy noticed as {!r}, not {!r}".format(notices, COPIED))

        lines = pasted(desk, "text/plain").split("\n")[:-1]
        if len(lines) != REPORT_LINES:
            faults.append("{} lines pasted, not {}".format(len(lines), REPORT_LINES))
        if len(lines) > 5 and lines[5] != "\t\t\t\t" + main_window.name:
            faults.append("the heading pasted: {!r}".format(lines[5]))
        for line in LINES:
            if line not in lines:
                faults.append("the plain text lacks {!r}: {!r}".format(line, lines))
        faults += translation.faults(lines + [main_window.name])

        table = Table()
        table.feed(pasted(desk, "text/html"))
        for row in ROWS:
            if row not in table.rows:
                faults.append("the HTML table lacks the row {!r}: {!r}".format(row, table.rows))
        faults += translation.faults([cell for row in table.rows for cell in row])

        try:
            faults += desk.end_by_its_button(main_window, END_BUTTON)
        except Failure as failure:
            faults.append(str(failure))
    for fault in faults:
        print("FAULT:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    try:
        czech.tree_translation()
    except ValueError as error:
        print("FAIL:", error)
        sys.exit(1)
    desktop.run(main)
