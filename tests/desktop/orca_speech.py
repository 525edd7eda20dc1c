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
import shutil
import sys
import time

sys.dont_write_bytecode = True  # the harness is imported from the source tree; leave it clean
import desktop  # noqa: E402
from desktop import Desktop, Failure  # noqa: E402

# How long a check waits for an utterance, and for how long no more must come for "nothing".
SPOKEN = 6
SETTLE = 0.8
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
# quotes; it would cut a long text at its punctuation into several runs, which the delimiters
# and the length here prevent.
WRITTEN_CONF = """\
GenericExecuteSynth "printf '%s\\\\036' \\'$DATA\\' >> {spoken}"
GenericMaxChunkLength 1000000
GenericDelimiters ""
AddVoice "en" "MALE1" "written"
GenericLanguage "en" "en" "utf-8"
"""


class SpeakingDesktop(Desktop):
    """The desktop with openbox and Orca speaking through a speech-dispatcher of its own."""

    def _start_beside_program(self):
        scratch = self._scratch
        self.spoken_file = os.path.join(scratch, "spoken")
        open(self.spoken_file, "w").close()
        for tool in ("openbox", "orca", "speech-dispatcher"):
            if shutil.which(tool) is None:
                raise Failure("{} is missing: run scripts/deps.sh test".format(tool))
        conf = os.path.join(scratch, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logs=scratch))
        with open(os.path.join(conf, "modules", "written.conf"), "w") as f:
            f.write(WRITTEN_CONF.format(spoken=self.spoken_file))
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
            self._spawn("orca", ["orca", "--replace", "--user-prefs", prefs,
                                 "--debug-file", os.path.join(scratch, "orca-debug.log")],
                        env=env),
        ]
        self.speech = Speech(self)
        self.speech.wait_for("Orca to start", lambda said: "Screen reader on." in said)

    def _check_program(self):
        if self.program is not None:
            Desktop._check_program(self)
        for helper in getattr(self, "helpers", []):
            if helper.poll() is not None:
                raise Failure("{} ended with status {}:\n{}\nspoken:\n{}".format(
                    helper.log_name, helper.returncode, self.log(helper.log_name)[-4000:],
                    "\n".join(self.speech.all()[-30:])))

    def orca_debug(self):
        return self.log("orca-debug")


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


def main():
    desktop.in_private_session()
    started = time.monotonic()
    with SpeakingDesktop(sys.argv[1:]) as desk:
        speech = desk.speech
        print("start", speech.settle())
        speech.clear()
        for k in ["shift+F1", "Escape", "shift+F1", "Escape", "alt+b", "alt+r", "alt+c"]:
            desk.key(k)
            print(k, speech.settle())
            speech.clear()
    print("{:.1f} s in all".format(time.monotonic() - started))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
