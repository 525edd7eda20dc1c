#!/usr/bin/env python3
"""The check of finished translations, on a small source and .ts files of its own:

    check_finished_test.py LUPDATE SRC_DIR [LUPDATE_OPTION...]

fixture/Sample.cpp has three texts (tr() in a class of a namespace, declared in its header;
QT_TRANSLATE_NOOP in a table; the engine's GM_TEXT). partial_cs.ts translates one, holds one
unfinished and one that has vanished from the source, and lacks the third: the check names the
unfinished and the missing one, under their contexts, and fails. finished_cs.ts translates all
three: it passes. Either way the .ts files stay as they were.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixture")


def check(lupdate, lst, src, ts, options):
    before = open(ts, "rb").read()
    run = subprocess.run([sys.executable, os.path.join(HERE, "check_finished.py"), lupdate, lst,
                          src, ts, "--", *options], capture_output=True, text=True)
    if open(ts, "rb").read() != before:
        sys.exit(f"FAIL: the check changed {ts}")
    return run.returncode, run.stdout + run.stderr


def main(argv):
    lupdate, src, options = argv[0], argv[1], argv[2:]
    # The fixture's header is found by its folder, the engine's marker by src/.
    options = [*options, "-I", FIXTURE]
    failures = []
    with tempfile.TemporaryDirectory(prefix="gearmod-check-") as scratch:
        lst = os.path.join(scratch, "sources.lst")
        with open(lst, "w") as out:
            out.write(os.path.join(FIXTURE, "Sample.cpp") + "\n")
        status, output = check(lupdate, lst, src, os.path.join(FIXTURE, "partial_cs.ts"), options)
        print(output)
        expected = ["partial_cs.ts: 2 of 3 texts have no finished translation:",
                    "  Inputs\n    'It must be at least %1.'",
                    "  gearmod::TSample\n    'Contact'"]
        if status != 1:
            failures.append(f"a partial translation: exit status {status}, not 1")
        failures += [f"a partial translation: no {line!r}" for line in expected
                     if line not in output]
        failures += [f"a partial translation: {text} is named" for text in
                     ("'Bending'", "'Facewidth'") if text in output]
        status, output = check(lupdate, lst, src, os.path.join(FIXTURE, "finished_cs.ts"), options)
        print(output)
        if status != 0 or "finished_cs.ts: all 3 texts have a finished translation" not in output:
            failures.append(f"a finished translation: exit status {status}, not 0 with all 3")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
