#!/usr/bin/python3
"""What the screen reader Orca speaks of the calculator, heard from Orca itself.

The real program runs on a private desktop (desktop.py: Xvfb, an AT-SPI bus of its own) with a
window manager (openbox) and Orca, whose speech goes to a speech-dispatcher of this test alone.
That speech-dispatcher has one output module: its generic module, given a command that writes
each text it is sent to a file instead of saying it. So what the test hears is every text that
Orca sent to be spoken, as Orca made it from what the program told the bus. The user's side is
the keyboard (xdotool) and, to put the focus into a field, the field's SetFocus action.

Each check waits a few seconds at most for what it is to hear; when the program, Orca or
speech-dispatcher ends, the test fails at once with its log.

    orca_speech.py GEARMOD_BINARY
"""

import os
import re
import shutil
import sys
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

# How long a check waits for a text to be spoken, and how long nothing more must come for
# what was spoken to be all.
SPOKEN = 8
SETTLE = 0.5
STATE_FOCUSED = 12  # AT-SPI's state of the object with the focus
PICKER = "Transmission scheme    (ČSN 01 4686 part 4, fig.1)"
HELP_4 = "Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)"
REFUSAL = "Invalid input for the number teeth of the pinion z1."
# The second material's first cells: its number, its material and its grade.
MATERIAL_ROW = ["2.", "nodular cast iron.", "42 2307."]
# Between the texts in the file of what was spoken (ASCII record separator).
SEPARATOR = "\x1e"

SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
DefaultLanguage "en"
AudioOutputMethod "libao"
"""
# The generic module runs the command for each text, the text put in place of $DATA in single
# quotes (the module escapes the quotes in it). It cuts a text into runs where it grows long and
# after each of its delimiters that a blank follows; without delimiters of its own it cuts after
# every full stop. Its one delimiter here is a control character that no text holds (ASCII unit
# separator), so that each text comes whole.
WRITTEN_CONF = """\
GenericExecuteSynth "printf '%s\\\\036' \\'$DATA\\' >> {spoken}"
GenericMaxChunkLength 1000000
GenericDelimiters "\x1f"
AddVoice "en" "MALE1" "written"
GenericLanguage "en" "en" "utf-8"
"""


# Orca started as its launcher (/usr/bin/orca) starts it, with its settings in a folder of its
# own, but without the launcher's look for the user's other Orca processes: the launcher refuses
# to start beside one, and with --replace kills it, while another run of this test, on a desktop
# of its own, may have its Orca running at the same time.
ORCA_PYTHON = "/usr/bin/python3"
ORCA_ALONE = """\
import sys
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


class SpeakingDesktop(Desktop):
    """The desktop with openbox and Orca speaking through a speech-dispatcher of its own."""

    # The configuration of speech-dispatcher's module that writes down what Orca says.
    written_conf = WRITTEN_CONF

    def orca_started(self, said):
        """Whether Orca has said, among what it said, that it has started."""
        return "Screen reader on." in said

    def _start_beside_program(self):
        scratch = self._scratch
        self.spoken_file = os.path.join(scratch, "spoken")
        open(self.spoken_file, "w").close()
        for tool in ("openbox", "orca", "speech-dispatcher", ORCA_PYTHON):
            if shutil.which(tool) is None:
                raise Failure("{} is missing: run scripts/deps.sh test".format(tool))
        conf = os.path.join(scratch, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=scratch))
        with open(os.path.join(conf, "modules", "written.conf"), "w") as f:
            f.write(self.written_conf.format(spoken=self.spoken_file))
        socket = os.path.join(scratch, "speechd.sock")
        # Orca's settings, caches and speech-dispatcher's address are this test's own: a home
        # of its own, settings kept in memory.
        home = os.path.join(scratch, "home")
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs)
        # The generic module opens a sound device though it plays nothing: libao's, which is told
        # to play into nothing.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        env = dict(
            os.environ,
            HOME=home,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            GSETTINGS_BACKEND="memory",
            SPEECHD_ADDRESS="unix_socket:" + socket,
            NO_AT_BRIDGE="1",
        )
        self.helpers = [
            self._spawn("speech-dispatcher",
                        ["speech-dispatcher", "--run-single", "--timeout", "0",
                         "--config-dir", conf, "--communication-method", "unix_socket",
                         "--socket-path", socket, "--log-dir", scratch], env=env),
            self._spawn("openbox", ["openbox", "--sm-disable"], env=env),
            self._spawn("orca", [ORCA_PYTHON, "-c", ORCA_ALONE, prefs], env=env),
        ]
        self.speech = Speech(self)
        self.speech.wait_for("Orca to start", self.orca_started, self.seconds)

    def _check_program(self):
        if self.program is not None:
            Desktop._check_program(self)
        for helper in getattr(self, "helpers", []):
            if helper.poll() is not None:
                raise Failure("{} ended with status {}:\n{}\nspoken:\n{}".format(
                    helper.log_name, helper.returncode, self.log(helper.log_name)[-4000:],
                    "\n".join(self.speech.all()[-30:])))


class Speech:
    """What Orca has sent to be spoken, text by text, in order."""

    def __init__(self, desk):
        self.desk = desk
        self.mark = 0

    def all(self):
        with open(self.desk.spoken_file, "rb") as f:
            texts = f.read().decode("utf-8", "replace").split(SEPARATOR)
        # The last piece is what follows the last separator: a text still being written.
        return [" ".join(t.split()) for t in texts[:-1]]

    def new(self):
        """What was spoken since the last clear."""
        return self.all()[self.mark:]

    def clear(self):
        self.mark = len(self.all())

    def wait_for(self, what, probe, seconds=SPOKEN):
        """Waits until probe(texts spoken since the last clear) holds; gives those texts."""

        def heard():
            self.desk._check_program()
            said = self.new()
            return said if probe(said) else None

        try:
            return desktop.wait_for(what, heard, seconds)
        except Failure as failure:
            raise Failure("{}; spoken: {}".format(failure, self.new()))

    def settle(self):
        """Waits until nothing more has been spoken for a while; gives what was spoken."""
        count = -1
        end = time.monotonic() + SPOKEN
        while time.monotonic() < end:
            self.desk._check_program()
            said = self.new()
            if len(said) == count:
                return said
            count = len(said)
            time.sleep(SETTLE)
        return self.new()


class Check:
    """Collects the faults of a run, each with what was spoken."""

    def __init__(self):
        self.faults = []

    def true(self, what, condition, said):
        if not condition:
            self.faults.append("{}; spoken: {}".format(what, said))


def value_told(said, name):
    """The value that Orca told after a field's name as it gave the field the focus: the text
    that follows "<name> text.", without its "selected"."""
    for n, text in enumerate(said[:-1]):
        if text == name + " text.":
            value = said[n + 1]
            for end in (" selected.", "."):
                if value.endswith(end):
                    return value[: -len(end)]
            return value
    return None


def notified(said):
    """The texts told as notifications (announcements), in order."""
    return [t[len("notification "):].rstrip(".") for t in said if t.startswith("notification ")]


class Window:
    """The main window's objects, found by their names as the program starts."""

    def __init__(self, desk):
        self.desk = desk
        self.window = desk.windows(showing=True)[0]
        self.objects = self.window.tree()

    def named(self, name, role=None):
        for found in self.objects:
            if found.name == name and (role is None or found.role == role):
                return found.node
        raise Failure("the main window has no {} named {!r}".format(role or "object", name))

    def text_of(self, field):
        return field.value_of("Text", "GetText", "ii", 0, -1)

    def module(self):
        """The governing module as its label reads now ("7.158")."""
        for found in self.desk.survey(self.window):
            match = re.match(r"Module (\S+) mm", found.name or "")
            if found.role == "label" and match:
                return match.group(1)
        raise Failure("no label reads as the module")

    def type_into(self, name, text):
        """Puts the focus into a field as a reader's user may (its SetFocus action), and types
        a text over its own and Enter."""
        field = self.named(name, "text")
        actions = [field.value_of("Action", "GetName", "i", i)
                   for i in range(field.get("Action", "NActions"))]
        if STATE_FOCUSED not in field.states:
            self.desk.speech.clear()
            field.value_of("Action", "DoAction", "i", actions.index("SetFocus"))
            self.desk.speech.wait_for("the focus in {} told".format(name),
                                      lambda said: name + " text." in said)
            self.desk.speech.settle()
        self.desk.speech.clear()
        self.desk.key(*(["ctrl+a"] + [{".": "period"}.get(c, c) for c in text] + ["Return"]))


# The fields in the order of Tab, with their names and their values at start.
# fmt: off
FIELDS = [
    ("Pinion teeth number z1", "20"), ("Wheel teeth number z2", "40"), ("Helix angle β", "0"),
    ("Torque in the pinion T1", "500"), ("Facewidth ratio b/m", "15"), ("Scheme number", "3"),
    ("Face load distribution factor KHbeta", "1.117"), ("Application factor KA", "1.5"),
    ("Fatigue bending limit", "400"), ("Fatigue contact limit", "700"),
    ("Surface hardness VHV", "200"),
]
# fmt: on
HELP_OF_HARDNESS = ("Surface hardness VHV (Vickers): whole or decimal number, greater than 0; "
                    "decimal point, not comma")
# The standard normal modules in their two ranks.
RANK_1 = [0.05, 0.06, 0.08, 0.1, 0.12, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.25, 1.5, 2,
          2.5, 3, 4, 5, 6, 8, 10, 12, 16, 20, 25, 32, 40, 50, 60, 80, 100]
RANK_2 = [0.055, 0.07, 0.09, 0.11, 0.14, 0.18, 0.22, 0.28, 0.35, 0.45, 0.55, 0.7, 0.9, 1.125,
          1.375, 1.75, 2.25, 2.75, 3.5, 4.5, 5.5, 7, 9, 11, 14, 18, 22, 28, 36, 45, 55, 70, 90]


# The application factors of the K_A table, with a decimal point, and its headings.
KA_VALUES = {"1.0", "1.1", "1.25", "1.35", "1.5", "1.6", "1.75", "1.85", "2.0", "2.25"}
KA_HEADS = {"Uniform", "Moderate Shock", "Medium Shock", "Heavy Shock"}


def told_cell(said, values, heads):
    """Whether a table's cell was told with a heading: a value of the table, a number said
    with its decimal point, and one of its headings, among what was spoken."""
    words = set(re.findall(r"\d+(?:\.\d+)?", " ".join(said)))
    return bool(words & values) and any(h in t for t in said for h in heads)


def standard_at_least(module, rank):
    """The smallest standard module of a rank at or above a module, as a reader hears it."""
    return "{:g}".format(min(m for m in rank if m >= module))


def check_fields(desk, check, main, start):
    """Each field's whole value as Orca tells it on the focus; leaving a field unedited tells
    no module."""
    speech = desk.speech
    name, value = FIELDS[0]
    check.true("{} told as {!r} at start".format(name, value),
               value_told(start, name) == value, start)
    for (left, _), (name, value) in zip(FIELDS, FIELDS[1:]):
        speech.clear()
        desk.key("Tab")
        said = speech.wait_for("the focus on " + name, lambda s: value_told(s, name) is not None)
        said = speech.settle()
        check.true("{} told as {!r} on Tab".format(name, value),
                   value_told(said, name) == value, said)
        modules = [t for t in notified(said) if t.startswith("Module")]
        check.true("no module told on leaving {} unedited".format(left), not modules, said)


def check_help_key(desk, check, main):
    """Shift+F1 shows the field's help, and Orca speaks it once."""
    speech = desk.speech
    speech.clear()
    desk.key("shift+F1")
    said = speech.wait_for("the hardness field's help",
                           lambda s: HELP_OF_HARDNESS in notified(s))
    said = speech.settle()
    check.true("the help told once on Shift+F1",
               notified(said).count(HELP_OF_HARDNESS) == 1, said)
    desk.key("Escape")
    speech.settle()


def check_scheme_picker(desk, check, main):
    """The scheme picker by keys: opened from its Choose button, the framed scheme told by the
    arrows, Enter takes it."""
    speech = desk.speech
    speech.clear()
    desk.key("Tab", "Tab")
    speech.wait_for("the scheme picker's button",
                    lambda s: any(t.startswith("Choose: opens the transmission scheme picker")
                                  for t in s))
    speech.settle()
    speech.clear()
    desk.key("Return")
    said = speech.wait_for("the picker's title",
                           lambda s: any(t.startswith("Transmission scheme") for t in s))
    speech.settle()
    speech.clear()
    desk.key("Left")
    said = speech.wait_for("the framed scheme", lambda s: any("Scheme 7" in t for t in s))
    said = speech.settle()
    check.true("the framed scheme told by its name",
               any(t.startswith("Scheme 7: ") for t in said), said)
    speech.clear()
    desk.key("Return")
    desk.wait_for_window(PICKER, showing=False)
    scheme = main.named("Scheme number", "text")
    desktop.wait_for("the scheme picked", lambda: main.text_of(scheme) == "7", SPOKEN)
    said = speech.settle()
    module = main.module()
    check.true("the pick's module told",
               any(t.startswith("Module {} mm".format(module)) for t in notified(said)), said)


def check_ka_table(desk, check, main):
    """A cell of the application factor's table, by keys, told with its headings."""
    speech = desk.speech
    speech.clear()
    desk.key("Tab", "Tab")
    speech.wait_for("the K_A help's button",
                    lambda s: any(t.startswith("Help: opens the help on the application factor")
                                  for t in s))
    speech.settle()
    speech.clear()
    desk.key("Return")
    speech.wait_for("the K_A help's title", lambda s: any(t.startswith("Application Factor KA")
                                                          for t in s))
    speech.settle()
    speech.clear()
    desk.key("Tab", "Down", "Right")
    said = speech.settle()
    check.true("a cell of the K_A table told with its headings",
               told_cell(said, KA_VALUES, KA_HEADS), said)
    desk.key("Escape")
    desk.wait_for_window(HELP_4, showing=False)


def check_material_row(desk, check, main):
    """A row of the material table, by keys."""
    speech = desk.speech
    speech.clear()
    desk.key("Tab")
    speech.wait_for("the fatigue bending limit's Choose",
                    lambda s: any(t.startswith("Choose: opens the material table") for t in s))
    speech.settle()
    speech.clear()
    desk.key("Return")
    speech.wait_for("the material table",
                    lambda s: any(t.startswith("Endurance numbers and material") for t in s))
    speech.settle()
    speech.clear()
    desk.key("Down")
    said = speech.wait_for("a row told", lambda s: "nodular cast iron." in s)
    said = speech.settle()
    check.true("the material row told", said[:3] == MATERIAL_ROW, said)
    desk.key("Escape")
    speech.settle()


def check_module_table(desk, check, main):
    """A cell of the module table, by keys, told with its heading."""
    speech = desk.speech
    speech.clear()
    desk.key("alt+m")
    speech.wait_for("the module table", lambda s: any(t.startswith("Table of normal modules")
                                                      for t in s))
    speech.settle()
    speech.clear()
    # Orca reads a whole row of a table as the row changes, and a cell's heading as the column
    # changes: into the table, down a row, then across to the cell of the other rank, each key
    # once Orca has spoken of the one before (of keys given at once it tells the last too soon).
    said = []
    for key in ("Tab", "Down", "Right"):
        desk.key(key)
        said += speech.settle()
    check.true("a cell of the module table told with its heading",
               told_cell(said, {"{:g}".format(m) for m in RANK_1 + RANK_2 if m < 1},
                         {"Rank 1", "Rank 2"}) and "Rank 2 column header 0.07." in said, said)
    desk.key("Escape")
    speech.settle()


def check_typed_torque(desk, check, main):
    """A typed value tells the new governing module, with its standard modules."""
    speech = desk.speech
    main.type_into("Torque in the pinion T1", "800")
    said = speech.wait_for("the module told", lambda s: any(t.startswith("Module")
                                                            for t in notified(s)))
    said = speech.settle()
    module = main.module()
    told = [t for t in notified(said) if t.startswith("Module")]
    check.true("the new module told once, as {} mm".format(module),
               len(told) == 1 and told[0].startswith("Module {} mm".format(module))
               and module != "6.730", said)
    wanted = "Module {} mm; standard {} rank 1, {} rank 2".format(
        module, *(standard_at_least(float(module), rank) for rank in (RANK_1, RANK_2)))
    check.true("the module told as {!r}".format(wanted), told == [wanted], said)


def check_refusal(desk, check, main):
    """A refused text: the box's message is spoken, and after OK the field again."""
    speech = desk.speech
    main.type_into("Pinion teeth number z1", "abc")
    said = speech.wait_for("the refusal's message",
                           lambda s: any(REFUSAL in t for t in s))
    speech.settle()
    speech.clear()
    desk.key("Return")
    said = speech.wait_for("the field after the box",
                           lambda s: value_told(s, "Pinion teeth number z1") is not None)
    said = speech.settle()
    check.true("the field told with its refused text after OK",
               value_told(said, "Pinion teeth number z1") == "abc", said)
    speech.clear()
    desk.key("ctrl+a", "2", "0", "Return")
    said = speech.settle()
    check.true("the field put right tells no module", not notified(said), said)


def check_option(desk, check, key, option, told):
    """An option chosen by its accelerator is told as selected, with what it changed."""
    speech = desk.speech
    speech.clear()
    desk.key(key)
    said = speech.wait_for("the option " + option, lambda s: option + "." in s)
    said = speech.wait_for("what {} changed".format(option),
                           lambda s: all(t in notified(s) for t in told))
    said = speech.settle()
    at = said.index(option + ".")
    check.true("{} told as selected".format(option),
               at + 1 < len(said) and said[at + 1] == "selected radio button", said)
    return said


def check_cone_ratio(desk, check, main):
    """Bevel gears by their accelerator: the option told as selected and the cone ratio's
    warning; the ratio brought back within its range told once; the rack and its force."""
    speech = desk.speech
    check_option(desk, check, "alt+b", "Bevel",
                 ["Cone facewidth ratio 0.671, outside 0.25 to 0.35"])
    main.type_into("Facewidth ratio b/m", "7")
    said = speech.wait_for("the ratio back within its range",
                           lambda s: any("within" in t for t in notified(s)))
    said = speech.settle()
    check.true("the ratio's return told once",
               [t for t in notified(said) if t.startswith("Cone")] ==
               ["Cone facewidth ratio 0.313, within 0.25 to 0.35"], said)
    main.type_into("Facewidth ratio b/m", "7.5")
    said = speech.wait_for("the module", lambda s: notified(s))
    said = speech.settle()
    check.true("nothing more told of the ratio within its range",
               not [t for t in notified(said) if t.startswith("Cone")], said)
    check_option(desk, check, "alt+r", "Rack", [])
    check_option(desk, check, "alt+f", "Force in the rack", [])


def main():
    desktop.in_private_session()
    # The checks are of the English texts, the program's and Orca's.
    os.environ.update(LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
    started = time.monotonic()
    check = Check()
    figures = []
    status = None
    with SpeakingDesktop(sys.argv[1:]) as desk:
        speech = desk.speech
        main_window = Window(desk)
        start = speech.wait_for("the first field told",
                                lambda s: value_told(s, FIELDS[0][0]) is not None)
        start = speech.settle()
        parts = [(check_fields, (start,)), (check_help_key, ()), (check_scheme_picker, ()),
                 (check_ka_table, ()), (check_material_row, ()), (check_module_table, ()),
                 (check_typed_torque, ()), (check_refusal, ()), (check_cone_ratio, ())]
        try:
            for part, args in parts:
                begun = time.monotonic()
                part(desk, check, main_window, *args)
                figures.append((part.__name__, time.monotonic() - begun))
            desk.key("alt+e")
            status = desk.end()
        except Failure as failure:
            check.faults.append("{}: {}".format(part.__name__, failure))
        reports = desk.sanitizer_reports()
        spoken = speech.all()

    print("What Orca spoke:")
    for text in spoken:
        print("   ", text)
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
