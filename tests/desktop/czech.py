"""The Czech translation as the tree holds it (translations/gearmod_cs.ts), for the desktop tests
that run the program in Czech: the program's English texts that the translation renders
otherwise, and whether a text that was shown, pasted or spoken still holds one of them.

A text holds a source where the source's words stand in it as the source has them, its places
(%1 …) standing for any words and its accelerator marks left out. A source that the Czech keeps
in one of its translations (a symbol such as "KHbeta", a name) does not count, nor one with too
few letters to tell English from Czech ("%1 mm"). The C++ tests read the file the same way
(tests/translations/CzechTexts.h).
"""

import os
import re
import xml.etree.ElementTree as ElementTree

# The settings of a Czech desktop, as the program and Orca read them.
DESKTOP = {"LANGUAGE": "cs", "LC_ALL": "cs_CZ.UTF-8", "LANG": "cs_CZ.UTF-8"}

_PLACE = re.compile(r"%L?\d")
_WORD = re.compile(r"[A-Za-z]{3,}")
_ACCELERATOR = re.compile(r"&(?=[^&\s])")
# A number written with a decimal comma ("6,730"; "tab. 3,4,5" is a list).
_DECIMAL_COMMA = re.compile(r"(?<![\d,])\d+,\d+(?![\d,])")


def plain(text):
    """A text as it is seen or heard: without the marks of accelerators, its blanks and line
    ends single blanks."""
    text = _ACCELERATOR.sub("", text.replace("&&", "\x01")).replace("\x01", "&")
    return " ".join(text.split())


def _text(element):
    """An element's text as lupdate writes it: control characters (the line ends of a box's two
    lines) as elements of their own, <byte value="xd"/>."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value", "x0")[1:], 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def _pattern(source):
    pieces = _PLACE.split(source)
    while pieces and not pieces[0].strip():
        pieces.pop(0)
    while pieces and not pieces[-1].strip():
        pieces.pop()
    if not _WORD.search("".join(pieces)):
        return None
    inner = ".+?".join(re.escape(piece) for piece in pieces)
    before = r"(?<!\w)" if pieces[0][0].isalnum() else ""
    after = r"(?!\w)" if pieces[-1][-1].isalnum() else ""
    return re.compile(before + inner + after)


class Translation:
    """The English texts of the program that the Czech translation renders otherwise."""

    def __init__(self, ts_file):
        messages = []
        for message in ElementTree.parse(ts_file).getroot().iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("vanished", "obsolete"):
                continue
            forms = [_text(form) for form in translation.findall("numerusform")]
            czech = [t for t in forms + [_text(translation)] if t.strip()]
            messages.append((plain(_text(message.find("source"))), czech))
        all_czech = "\n".join(plain(t) for _, czech in messages for t in czech)
        kept = {english for english, czech in messages if english in map(plain, czech)}
        self.sources = {}
        for english, czech in messages:
            if not czech or english in kept or english in self.sources:
                continue
            pattern = _pattern(english)
            if pattern is not None and not pattern.search(all_czech):
                self.sources[english] = pattern
        if not self.sources:
            raise ValueError("{} translates none of the program's texts".format(ts_file))

    def english_in(self, text):
        """The English texts of the program that a shown or spoken text holds."""
        text = plain(text)
        return [english for english, pattern in self.sources.items() if pattern.search(text)]

    def faults(self, texts):
        """What is not Czech among texts, in words: each English text of the program with the
        text it is in, and each number written with a decimal comma."""
        faults = []
        for text in texts:
            faults += ["{!r} in {!r}".format(e, text) for e in self.english_in(text)]
            if _DECIMAL_COMMA.search(text):
                faults.append("a decimal comma in {!r}".format(text))
        return faults


def tree_translation():
    """The translation of the source tree this file is in."""
    here = os.path.dirname(os.path.abspath(__file__))
    return Translation(os.path.join(here, "..", "..", "translations", "gearmod_cs.ts"))
