#!/usr/bin/python3
"""What the screen reader Orca speaks of the calculator on a Czech desktop, heard from Orca.

The desktop of orca_speech.py (Xvfb, an AT-SPI bus of its own, openbox, Orca speaking through a
speech-dispatcher of the test's own that writes down every text it is sent), with the program
and Orca under a Czech desktop's settings: the program speaks its Czech translation and Orca
its own Czech words. The user's side is the keyboard (xdotool) and a field's SetFocus action.

Checked: a few texts written out in Czech (a field's name and value on the focus, an option
chosen by its accelerator with what it changed, a refusal's message, the new module told after
a typed value), Orca's own words in Czech, and every spoken text against the translation in
the tree (czech.py): no English text of the program where the translation has its own, no
decimal comma. Each check waits a few seconds at most; when the program, Orca or
speech-dispatcher ends, the test fails at once with its log.

    orca_speech_cs.py GEARMOD_BINARY
"""

import os
import re
import sys
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import czech  # noqa: E402
import desktop  # noqa: E402
import orca_speech  # noqa: E402
from desktop import Failure  # noqa: E402
from orca_speech import Check, SpeakingDesktop, Window  # noqa: E402

# What the program says in Czech, as the translation words it.
PINION = "Počet zubů pastorku z1"
TORQUE = "Krouticí moment pastorku T1"
RATIO = "Poměrná šířka ozubení b/m"
REFUSAL = "Neplatné zadání počtu zubů pastorku z1."
# The option of bevel gears, its accelerator, and the warning of the cone ratio it brings.
BEVEL = "Kuželová"
BEVEL_KEY = "alt+k"
CONE_OUTSIDE = "Poměrná šířka kuželového ozubení 0.671, mimo rozsah 0.25 až 0.35"
CONE_WITHIN = "Poměrná šířka kuželového ozubení 0.313, v rozsahu 0.25 až 0.35"
# The governing module as it is told, with its standard modules: (module, standard of rank 1,
# standard of rank 2) fill it; its first word finds it among the notifications.
MODULE_TOLD = "Modul {} mm; normalizovaný modul {} v řadě 1, {} v řadě 2"
MODULE_WORD = MODULE_TOLD.split()[0]

# Orca's own words in Czech (its translation, Debian's orca and at-spi2-core), and the English
# ones that it speaks of the same program on an English desktop.
ORCA_STARTED = "Čtečka obrazovky zapnuta."
ORCA_RADIO_SELECTED = "vybráno rádiové tlačítko"
ORCA_NOTIFICATION = "oznámení "
ORCA_ENGLISH = re.compile(r"\b(Screen reader on|selected radio button|notification|frame)\b")

# The generic module of speech-dispatcher writes Czech as UTF-8 too.
WRITTEN_CONF = orca_speech.WRITTEN_CONF + """\
AddVoice "cs" "MALE1" "written"
GenericLanguage "cs" "cs" "utf-8"
"""


class CzechDesktop(SpeakingDesktop):
    written_conf = WRITTEN_CONF

    def orca_started(self, said):
        if "Screen reader on." in said:
            raise Failure("Orca started in English: {}".format(said))
        return ORCA_STARTED in said


def value_told(said, name):
    """The value that Orca told after a field's name as it gave the field the focus."""
    for n, text in enumerate(said[:-1]):
        if text == name + " text.":
            value = said[n + 1]
            for end in (" vybráno.", "."):
                if value.endswith(end):
                    return value[: -len(end)]
            return value
    return None


def notified(said):
    """The texts told as notifications (announcements), in order."""
    return [t[len(ORCA_NOTIFICATION):].rstrip(".") for t in said if t.startswith(ORCA_NOTIFICATION)]


def module_of(desk, main):
    """The governing module as its label reads now ("7.158")."""
    pattern = re.escape(MODULE_TOLD.split("{}")[0]) + r"(\d+\.\d+) "
    for found in desk.survey(main.window):
        match = re.match(pattern, found.name or "")
        if found.role == "label" and match:
            return match.group(1)
    raise Failure("no label reads as the module ({!r})".format(MODULE_TOLD))


def check_start(desk, check, main, start):
    check.true("{} told as 20 at start".format(PINION), value_told(start, PINION) == "20", start)


def check_refusal(desk, check, main):
    """A refused text: the box's message is spoken in Czech, and after OK the field again."""
    speech = desk.speech
    main.type_into(PINION, "abc")
    said = speech.wait_for("the refusal's message", lambda s: any(REFUSAL in t for t in s))
    speech.settle()
    speech.clear()
    desk.key("Return")
    said = speech.wait_for("the field after the box",
                           lambda s: value_told(s, PINION) is not None)
    said = speech.settle()
    check.true("the field told with its refused text after OK",
               value_told(said, PINION) == "abc", said)
    speech.clear()
    desk.key("ctrl+a", "2", "0", "Return")
    speech.settle()


def check_typed_torque(desk, check, main):
    """A typed value tells the new governing module, with its standard modules, in Czech and
    with its decimal point."""
    speech = desk.speech
    main.type_into(TORQUE, "800")
    said = speech.wait_for("the module told",
                           lambda s: any(t.startswith(MODULE_WORD) for t in notified(s)))
    said = speech.settle()
    module = module_of(desk, main)
    told = [t for t in notified(said) if t.startswith(MODULE_WORD)]
    wanted = MODULE_TOLD.format(module, *(orca_speech.standard_at_least(float(module), rank)
                                          for rank in (orca_speech.RANK_1, orca_speech.RANK_2)))
    check.true("the module told as {!r}".format(wanted), told == [wanted], said)


def check_bevel(desk, check, main):
    """Bevel gears by their accelerator: the option told as selected in Orca's Czech, with the
    cone ratio's warning; the ratio brought back within its range told once."""
    speech = desk.speech
    speech.clear()
    desk.key(BEVEL_KEY)
    said = speech.wait_for("the option " + BEVEL, lambda s: BEVEL + "." in s)
    said = speech.wait_for("what {} changed".format(BEVEL),
                           lambda s: CONE_OUTSIDE in notified(s))
    said = speech.settle()
    at = said.index(BEVEL + ".")
    check.true("{} told as selected".format(BEVEL),
               at + 1 < len(said) and said[at + 1] == ORCA_RADIO_SELECTED, said)
    main.type_into(RATIO, "7")
    said = speech.wait_for("the ratio back within its range",
                           lambda s: CONE_WITHIN in notified(s))
    said = speech.settle()
    check.true("the ratio's return told once", notified(said).count(CONE_WITHIN) == 1, said)


def main():
    desktop.in_private_session()
    os.environ.update(czech.DESKTOP)
    translation = czech.tree_translation()
    started = time.monotonic()
    check = Check()
    status = None
    part = None
    with CzechDesktop(sys.argv[1:]) as desk:
        speech = desk.speech
        main_window = Window(desk)
        start = speech.wait_for("the first field told",
                                lambda s: any(t.endswith(" text.") for t in s))
        start = speech.settle()
        try:
            for part, args in [(check_start, (start,)), (check_refusal, ()),
                               (check_typed_torque, ()), (check_bevel, ())]:
                part(desk, check, main_window, *args)
            desk.key("alt+e")
            status = desk.end()
        except Failure as failure:
            check.faults.append("{}: {}".format(part.__name__ if part else "start", failure))
        reports = desk.sanitizer_reports()
        spoken = speech.all()

    print("What Orca spoke:")
    for text in spoken:
        print("   ", text)
    faults = check.faults
    faults += translation.faults(spoken)
    faults += ["Orca's own English {!r} in {!r}".format(m.group(0), t)
               for t in spoken for m in [ORCA_ENGLISH.search(t)] if m]
    if status not in (0, None):
        faults.append("the program ended with status {}".format(status))
    faults += reports
    for fault in faults:
        print("FAULT:", fault)
    print("{:.1f} s in all".format(time.monotonic() - started))
    return 1 if faults else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, ValueError) as failure:
        print("FAIL:", failure)
        sys.exit(1)
