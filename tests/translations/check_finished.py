#!/usr/bin/env python3
"""Checks that every text of the sources has a finished translation in each .ts file.

    check_finished.py LUPDATE SOURCES_LST INCLUDE_DIR TS_FILE... [-- LUPDATE_OPTION...]

Runs lupdate over the sources (SOURCES_LST: one file a line, as lupdate's @-lists) into a
copy of each .ts file, in a folder of its own, so that a text added to the sources since the
.ts was last brought up to date counts as well as one that the .ts holds untranslated; the
tree is left as it was. Lists, by context, every text without a finished translation, and
fails when there is one.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def unfinished(ts_path):
    """The texts of a .ts file, and those of them without a finished translation:
    (context, source) pairs. Texts that have vanished from the sources do not count."""
    texts, missing = 0, []
    for context in ElementTree.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            texts += 1
            forms = translation.findall("numerusform") if translation is not None else []
            words = [form.text for form in forms] if forms else [
                translation.text if translation is not None else None]
            if kind == "unfinished" or not all(word and word.strip() for word in words):
                missing.append((name, message.findtext("source", default="")))
    return texts, missing


def main(argv):
    options = []
    if "--" in argv:
        at = argv.index("--")
        argv, options = argv[:at], argv[at + 1:]
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    lupdate, sources, include, ts_files = argv[0], argv[1], argv[2], argv[3:]
    failed = False
    with tempfile.TemporaryDirectory(prefix="gearmod-ts-") as scratch:
        for ts_file in ts_files:
            copy = os.path.join(scratch, os.path.basename(ts_file))
            shutil.copyfile(ts_file, copy)
            run = subprocess.run([lupdate, "-silent", *options, "-I", include, "@" + sources,
                                  "-ts", copy], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{ts_file}: lupdate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                return 2
            texts, missing = unfinished(copy)
            name = os.path.basename(ts_file)
            if texts == 0:
                # The windows have texts: none found means that lupdate read no sources.
                print(f"{name}: lupdate found no texts in the sources of {sources}")
                failed = True
                continue
            if not missing:
                print(f"{name}: all {texts} texts have a finished translation")
                continue
            failed = True
            print(f"{name}: {len(missing)} of {texts} texts have no finished translation:")
            last = None
            for context, source in missing:
                if context != last:
                    print(f"  {context}")
                    last = context
                print(f"    {source!r}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
