"""A private desktop for tests of the real program through the desktop's own parts.

One `Desktop` starts, each for itself alone: a virtual X display (Xvfb), the accessibility bus
of at-spi2-core (its bus launcher, which brings up the bus and the registry), and the program
on that display with its accessibility on. A test then reads and drives the program the way a
screen reader does, over the bus:
- `Node` sends any AT-SPI call by its D-Bus name to one accessible object, with whatever
  arguments the test chooses, straight over D-Bus: AT-SPI's own client library would answer
  some calls from its cache, or refuse arguments, without asking the program;
  `Desktop.call_all` sends many at once; `Desktop.survey` (`Node.tree`) lists every object
  below one with its role, name, interfaces and children;
- `Node.press` activates a control as a reader's user does, `Desktop.key` types keys into the
  focused window (xdotool), `Desktop.focus_window` gives a window the keyboard, as a window
  manager would, `Desktop.wait_for_window` waits for a window to show or hide;
- `Desktop.atspi()` gives AT-SPI's GObject introspection library (gi.repository.Atspi),
  reading this desktop's bus, to read the program as a screen reader reads it, and
  `Desktop.listen` hears the events that the program sends, as a screen reader registers for
  them.

Everything is private: the script runs in a D-Bus session of its own (`in_private_session`
starts it again under dbus-run-session), the display takes a free number, the runtime folder
is a fresh temporary one. Each part is waited for with a bounded poll, and a part that does
not come up fails the test with what it said; everything is stopped at the end.
"""

import collections
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ATSPI = "org.a11y.atspi."
NULL_PATH = "/org/a11y/atspi/null"
ROOT_PATH = "/org/a11y/atspi/accessible/root"
REGISTRY = "org.a11y.atspi.Registry"
_PROPERTIES = "org.freedesktop.DBus.Properties"
_SURVEYED = ("GetRoleName", "GetInterfaces", "GetChildren")


def _interface(name):
    """An AT-SPI interface named without its prefix, or any D-Bus interface by its full name."""
    return name if name.startswith("org.freedesktop.") else ATSPI + name


# Errors by which D-Bus says that the program did not answer: it has gone, or it hangs.
_NO_ANSWER = {
    "org.freedesktop.DBus.Error.NoReply",
    "org.freedesktop.DBus.Error.ServiceUnknown",
    "org.freedesktop.DBus.Error.Disconnected",
    "org.freedesktop.DBus.Error.Timeout",
    "org.freedesktop.DBus.Error.TimedOut",
}
# Errors by which the program says that an object it listed is no longer there: a window it
# destroyed once it closed, say.
_GONE = {
    "org.freedesktop.DBus.Error.UnknownObject",
    "org.freedesktop.DBus.Error.UnknownInterface",
}
_MARK = "GEARMOD_PRIVATE_SESSION"


def _terminate(process):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def _reap(process):
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def _x_refusal(number, seconds):
    """Opens a connection to the X display of that number as any client does, on its abstract
    socket or else its socket file, and reads the server's answer to the connection setup:
    None where the server accepts the client, else what went wrong."""
    name = "/tmp/.X11-unix/X" + number
    for address in ("\0" + name, name):
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(seconds)
            try:
                connection.connect(address)
            except (ConnectionRefusedError, FileNotFoundError) as error:
                refused = "cannot connect: {}".format(error.strerror)
                continue
            try:
                # Little-endian, protocol 11.0, no authorization.
                connection.sendall(b"l\0" + struct.pack("<HHHH", 11, 0, 0, 0) + b"\0\0")
                answer = connection.recv(8)
            except OSError as error:
                return "closed the connection: {}".format(error.strerror or error)
            if not answer:
                return "closed the connection at once"
            return None if answer[0] == 1 else "refused the client (answer {})".format(answer[0])
    return refused


class Failure(Exception):
    """What went wrong, in words for the test's output."""


class Gone(Failure):
    """The object asked about is no longer there."""


def in_private_session():
    """Starts this script again inside a D-Bus session of its own, unless it runs in one."""
    if os.environ.get(_MARK) == str(os.getpid()):
        return
    if shutil.which("dbus-run-session") is None:
        sys.exit("dbus-run-session is missing: run scripts/deps.sh test")
    # The shell that dbus-run-session starts becomes the script again, under the same process
    # id: the mark names that process, so that a program the script starts, or a test it runs,
    # does not take the session for its own.
    script = 'export {}=$$; exec "$0" "$@"'.format(_MARK)
    os.execvp(
        "dbus-run-session",
        ["dbus-run-session", "--", "sh", "-c", script, sys.executable] + sys.argv,
    )


def wait_for(what, probe, seconds):
    """Polls probe() until it gives something other than None or False; fails after seconds."""
    end = time.monotonic() + seconds
    delay = 0.01
    while True:
        value = probe()
        if value not in (None, False):
            return value
        if time.monotonic() > end:
            raise Failure("{} did not come within {} s".format(what, seconds))
        time.sleep(delay)
        delay = min(delay * 2, 0.2)


class Answer:
    """The outcome of one call: its values, or the D-Bus error by which it was refused."""

    def __init__(self, values=None, error=None):
        self.values = values
        self.error = error

    @property
    def refused(self):
        return self.error is not None

    @property
    def value(self):
        """The call's one value (or its tuple of values); None when it was refused."""
        if self.values is None:
            return None
        return self.values[0] if len(self.values) == 1 else self.values

    def __repr__(self):
        return "refused ({})".format(self.error) if self.refused else repr(self.value)


class Node:
    """One accessible object of the program on the accessibility bus."""

    def __init__(self, desktop, path):
        self.desktop = desktop
        self.path = path

    def __eq__(self, other):
        return isinstance(other, Node) and self.path == other.path

    def __hash__(self):
        return hash(self.path)

    def __repr__(self):
        return self.path.rsplit("/", 1)[-1]

    def call(self, interface, method, signature="", *args):
        """Sends interface.method (an AT-SPI interface without its prefix) with the arguments
        of the D-Bus signature; the Answer tells what came back. Fails the test when the
        program gives no answer at all."""
        return self.desktop.call(self.path, ATSPI + interface, method, signature, args)

    def get(self, interface, prop):
        answer = self.desktop.call(
            self.path,
            _PROPERTIES,
            "Get",
            "ss",
            (ATSPI + interface, prop),
        )
        if answer.refused:
            raise _refusal(answer, "{} {}.{}: {}".format(self, interface, prop, answer.error))
        return answer.value

    def value_of(self, interface, method, signature="", *args):
        answer = self.call(interface, method, signature, *args)
        if answer.refused:
            raise _refusal(
                answer, "{} {}.{}{}: {}".format(self, interface, method, args, answer.error)
            )
        return answer.value

    def node(self, reference):
        """The node of an object reference (bus name, path), None for the null reference."""
        path = reference[1]
        return None if path == NULL_PATH else Node(self.desktop, path)

    @property
    def name(self):
        return self.get("Accessible", "Name")

    @property
    def child_count(self):
        return self.get("Accessible", "ChildCount")

    @property
    def role(self):
        return self.value_of("Accessible", "GetRoleName")

    @property
    def interfaces(self):
        return [i[len(ATSPI):] for i in self.value_of("Accessible", "GetInterfaces")]

    @property
    def states(self):
        bits = self.value_of("Accessible", "GetState")
        return {n for n in range(64) if bits[n // 32] & (1 << (n % 32))}

    @property
    def showing(self):
        return STATE_SHOWING in self.states

    def children(self):
        return [self.node(r) for r in self.value_of("Accessible", "GetChildren")]

    def tree(self):
        """This object and every one below it, in reading order, each with its role, name,
        interfaces and children (see Desktop.survey)."""
        return self.desktop.survey(self)

    def find(self, name, role=None):
        for found in self.tree():
            if found.name == name and (role is None or found.role == role):
                return found.node
        raise Failure("no {} named {!r} below {}".format(role or "object", name, self))

    def press(self):
        """The object's first action, as a reader's user activates it (a button's Press)."""
        if not self.value_of("Action", "DoAction", "i", 0):
            raise Failure("{} {!r} did not take its action".format(self, self.name))


def _refusal(answer, what):
    return (Gone if answer.error in _GONE else Failure)(what)


class Found(collections.namedtuple("Found", "node role name interfaces children")):
    """An object as a survey found it."""


STATE_SHOWING = 25


class Desktop:
    """The display, the accessibility bus and the program, for one test.

    with Desktop([program]) as desktop: ... desktop.app is the program's root object.
    """

    def __init__(self, command, screen="1280x1024x24", seconds=20, env=None):
        self.command = list(command)
        self.screen = screen
        self.seconds = seconds
        self.env = dict(env or {})
        self.calls = 0
        self._processes = []
        self._scratch = None
        self.display = None
        self.program = None
        self.bus = None
        self.app = None
        self.last_call = None
        self._name = None

    # Starting and stopping

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _start(self):
        self._scratch = tempfile.mkdtemp(prefix="gearmod-desktop-")
        runtime = os.path.join(self._scratch, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        self._start_display()
        os.environ["DISPLAY"] = self.display
        self._start_bus()
        self._start_beside_program()
        self._start_program()

    def _start_beside_program(self):
        """Starts what is to be on the desktop before the program (a test's screen reader)."""

    def _spawn(self, name, argv, **kwargs):
        log = open(os.path.join(self._scratch, name + ".log"), "wb")
        try:
            process = subprocess.Popen(
                argv, stdout=log, stderr=subprocess.STDOUT, start_new_session=True, **kwargs
            )
        except OSError as error:
            raise Failure("{} did not start: {}".format(name, error))
        finally:
            log.close()
        process.log_name = name
        self._processes.append(process)
        return process

    def log(self, name):
        try:
            with open(os.path.join(self._scratch, name + ".log"), "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def _start_display(self):
        if shutil.which("Xvfb") is None:
            raise Failure("Xvfb is missing: run scripts/deps.sh test")
        # The display answers a client before the program is started on it: one that does not
        # is the server's fault, not the program's, and another server is started in its place.
        said = []
        for _ in range(3):
            xvfb, number = self._start_xvfb()
            refused = _x_refusal(number, self.seconds)
            if refused is None:
                self.display = ":" + number
                return
            said.append(":{} {} ({})".format(number, refused, self.log("Xvfb").strip()))
            self._end(xvfb)
        raise Failure("no Xvfb answered: " + "; ".join(said))

    def _start_xvfb(self):
        """Starts Xvfb on a free display number: the process and the number."""
        read, write = os.pipe()
        # -noreset: without it the server resets when its last client leaves (the bus
        # launcher, which only sets a property on the root window), and drops whoever connects
        # during the reset; the program, or the window manager, would find the display closed.
        xvfb = self._spawn(
            "Xvfb",
            ["Xvfb", "-displayfd", str(write), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write,),
        )
        os.close(write)
        # Xvfb writes its display number once it accepts clients.
        number = b""
        end = time.monotonic() + self.seconds
        with os.fdopen(read, "rb", buffering=0) as pipe:
            while not number.endswith(b"\n"):
                left = end - time.monotonic()
                ready = select.select([pipe], [], [], max(left, 0))[0] if left > 0 else []
                chunk = pipe.read(16) if ready else b""
                if not chunk:
                    raise Failure("Xvfb did not come up: " + self.log("Xvfb"))
                number += chunk
        return xvfb, number.decode().strip()

    def _start_bus(self):
        if not os.access(BUS_LAUNCHER, os.X_OK):
            raise Failure(BUS_LAUNCHER + " is missing: run scripts/deps.sh test (at-spi2-core)")
        launcher = self._spawn("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"])
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        # The session bus could start a launcher of its own for the name; this one is asked
        # without that, so that the launcher started here is the one that answers.
        def address():
            if launcher.poll() is not None:
                raise Failure("the accessibility bus launcher ended: " + self.log(launcher.log_name))
            try:
                reply = session.call_sync(
                    "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None,
                )
            except GLib.Error:
                return None
            return reply.unpack()[0] or None

        bus_address = wait_for("the accessibility bus", address, self.seconds)
        self.bus = Gio.DBusConnection.new_for_address_sync(
            bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None,
            None,
        )

    def _start_program(self):
        env = dict(os.environ)
        env.update(
            {
                "DISPLAY": self.display,
                "QT_QPA_PLATFORM": "xcb",
                "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                # What the sanitizers find is told at once, in the program's log; leaks of the
                # libraries' caches at the end are not this test's concern.
                "ASAN_OPTIONS": ":".join(
                    filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"])
                ),
            }
        )
        env.update(self.env)
        self.program = self._spawn("program", self.command, env=env)

        def registered():
            self._check_program()
            try:
                apps = self._call(REGISTRY, ROOT_PATH, ATSPI + "Accessible", "GetChildren", "", ())
            except GLib.Error:
                return None
            for bus_name, path in apps[0]:
                if self._pid_of(bus_name) == self.program.pid:
                    self._name = bus_name
                    return Node(self, path)
            return None

        self.app = wait_for("the program on the accessibility bus", registered, self.seconds)
        wait_for("the program's main window", lambda: self.windows(showing=True), self.seconds)

    def _pid_of(self, bus_name):
        try:
            reply = self.bus.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", GLib.Variant("(s)", (bus_name,)),
                None, Gio.DBusCallFlags.NONE, 1000, None,
            )
        except GLib.Error:
            return None
        return reply.unpack()[0]

    def _stop(self):
        for process in reversed(self._processes):
            _terminate(process)
        for process in reversed(self._processes):
            _reap(process)
        self._processes = []

    def _end(self, process):
        _terminate(process)
        _reap(process)
        self._processes.remove(process)
        if self._scratch is not None:
            shutil.rmtree(self._scratch, ignore_errors=True)
            self._scratch = None

    # The program

    def _check_program(self):
        status = self.program.poll()
        if status is not None:
            raise Failure(
                "the program ended with status {}{}:\n{}".format(
                    status,
                    " after " + self.last_call if self.last_call else "",
                    self.log("program")[-4000:],
                )
            )

    def alive(self):
        """Fails unless the program runs and answers on the bus."""
        self._check_program()
        self.app.value_of("Accessible", "GetRoleName")
        return True

    def sanitizer_reports(self):
        """What AddressSanitizer or UndefinedBehaviorSanitizer said in the program's log."""
        log = self.log("program")
        return [
            line
            for line in log.splitlines()
            if "ERROR: AddressSanitizer" in line or "runtime error:" in line
        ]

    def end(self, seconds=10):
        """Waits for the program to end by itself (after its End button, say): its status."""
        try:
            return self.program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within {} s".format(seconds))

    def end_by_its_button(self, main_window, name="End: ends the program"):
        """Ends the program with its "&End" button (named as a reader reads it), as a user
        would, and gives what went wrong on the way out: an exit status other than 0, and what
        the sanitizers reported."""
        end = next((f.node for f in main_window.tree()
                    if f.name == name and f.role == "push button"), None)
        if end is None:
            raise Failure("the main window has no push button named {!r}".format(name))
        end.press()
        status = self.end()
        faults = [] if status in (0, None) else ["the program ended with status {}".format(status)]
        return faults + self.sanitizer_reports()

    # The accessibility bus

    def _call(self, name, path, interface, method, signature, args):
        parameters = GLib.Variant("(" + signature + ")", tuple(args)) if signature else None
        reply = self.bus.call_sync(
            name, path, interface, method, parameters, None, Gio.DBusCallFlags.NONE, 5000, None
        )
        return reply.unpack()

    def _answer(self, error, what):
        """The Answer of a refusal; fails the test where the error says there was no answer."""
        remote = Gio.DBusError.get_remote_error(error)
        timed_out = error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT)
        if timed_out or remote in _NO_ANSWER:
            self.last_call = what
            self._check_program()
            raise Failure("the program gave no answer to {}: {}".format(what, error.message))
        return Answer(error=remote or error.message)

    @staticmethod
    def _describe(path, interface, method, args):
        return "{}.{}{} on {}".format(
            interface.replace(ATSPI, ""), method, tuple(args), path.rsplit("/", 1)[-1]
        )

    def call(self, path, interface, method, signature, args):
        self.calls += 1
        what = self._describe(path, interface, method, args)
        try:
            return Answer(values=self._call(self._name, path, interface, method, signature, args))
        except GLib.Error as error:
            return self._answer(error, what)

    def call_all(self, requests, in_flight=256):
        """Sends many calls without waiting for each answer, and then waits for all of them:
        requests are (node, interface, method, signature, args) with the interface without
        its prefix; the Answers come in the same order. The program handles the calls one
        after the other as they come, so the first call without an answer is the one that it
        did not survive."""
        answers = [None] * len(requests)
        waiting = [0]
        context = GLib.MainContext.default()

        def finished(connection, result, index):
            try:
                answers[index] = Answer(values=connection.call_finish(result).unpack())
            except GLib.Error as error:
                answers[index] = error
            waiting[0] -= 1

        for index, (node, interface, method, signature, args) in enumerate(requests):
            parameters = GLib.Variant("(" + signature + ")", tuple(args)) if signature else None
            self.bus.call(
                self._name, node.path, _interface(interface), method, parameters, None,
                Gio.DBusCallFlags.NONE, 5000, None, finished, index,
            )
            self.calls += 1
            waiting[0] += 1
            while waiting[0] >= in_flight:
                context.iteration(True)
        while waiting[0] > 0:
            context.iteration(True)
        for index, answer in enumerate(answers):
            if isinstance(answer, GLib.Error):
                node, interface, method, _, args = requests[index]
                answers[index] = self._answer(
                    answer, self._describe(node.path, _interface(interface), method, args)
                )
        return answers

    def survey(self, root):
        """Every object from root down, in reading order, as Found: node, role name, name,
        interfaces (without their prefix) and children. Asked level by level, all objects of
        a level at once."""
        found = []
        level = [root]
        while level:
            requests = []
            for node in level:
                requests += [(node, "Accessible", m, "", ()) for m in _SURVEYED]
                requests.append((node, _PROPERTIES, "Get", "ss", (ATSPI + "Accessible", "Name")))
            answers = self.call_all(requests)
            below = []
            step = len(_SURVEYED) + 1
            for n, node in enumerate(level):
                role, interfaces, references, name = (a.value for a in answers[n * step:][:step])
                children = [node.node(r) for r in references or []]
                interfaces = [i[len(ATSPI):] for i in interfaces or []]
                found.append(Found(node, role, name, interfaces, children))
                below += [c for c in children if c is not None]
            level = below
        # Depth first, as the objects are read.
        by_node = {f.node: f for f in found}
        ordered = []
        pending = [root]
        while pending:
            entry = by_node[pending.pop()]
            ordered.append(entry)
            pending += [c for c in reversed(entry.children) if c is not None]
        return ordered

    def windows(self, showing=False):
        """The program's top-level windows (and dialogs), those shown only if asked. A window
        that goes while it is asked about is not among them."""
        found = [w for w in self.app.children() if w is not None]
        if not showing:
            return found
        shown = []
        for window in found:
            try:
                if window.showing:
                    shown.append(window)
            except Gone:
                pass
        return shown

    def titles(self, showing=True):
        """The titles of the program's shown (or all) windows, of those that are still there
        when asked."""
        titles = []
        for window in self.windows(showing):
            try:
                titles.append(window.name)
            except Gone:
                pass
        return titles

    def wait_for_window(self, title, showing=True):
        def shown():
            for window in self.windows():
                try:
                    if window.name == title and window.showing == showing:
                        return window
                except Gone:
                    pass
            return None

        return wait_for(
            "the window {!r} {}".format(title, "shown" if showing else "hidden"),
            shown,
            self.seconds,
        )

    # The display

    def key(self, *keys):
        """Types keys (X key names such as Escape, Return, Down) into the focused window."""
        if shutil.which("xdotool") is None:
            raise Failure("xdotool is missing: run scripts/deps.sh test")
        subprocess.run(
            ["xdotool", "key", "--clearmodifiers"] + list(keys),
            env=dict(os.environ, DISPLAY=self.display),
            check=True,
            timeout=self.seconds,
        )

    def focus_window(self, title):
        """Gives the keyboard to the program's window of that title, as a window manager does
        when the user clicks it (the display has no window manager of its own)."""
        env = dict(os.environ, DISPLAY=self.display)
        found = subprocess.run(
            ["xdotool", "search", "--name", "^{}$".format(re.escape(title))],
            env=env, capture_output=True, text=True, timeout=self.seconds,
        ).stdout.split()
        if not found:
            raise Failure("no X window is titled {!r}".format(title))
        subprocess.run(["xdotool", "windowfocus", "--sync", found[-1]], env=env, check=True,
                       timeout=self.seconds)

    # The screen reader's library

    def atspi(self):
        """gi.repository.Atspi, reading this desktop's accessibility bus."""
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi

        return Atspi

    def listen(self, *types):
        """Hears the program's events of the given AT-SPI types ("focus:",
        "object:state-changed:showing", "window:activate", ...) from now on, as a screen reader
        registers for them with the registry (the program sends only the events that someone
        listens to): a Heard."""
        return Heard(self, types)


class Event(collections.namedtuple("Event", "type detail node name role")):
    """One event as a screen reader hears it: its type, its first detail, and the object it is
    about, with the object's name and role when it came."""


class Heard:
    """The events heard since listening began, in the order the program sent them."""

    def __init__(self, desk, types):
        self.desk = desk
        self.events = []
        atspi = desk.atspi()
        self._listener = atspi.EventListener.new(self._hear)
        for event_type in types:
            self._listener.register(event_type)
        # The program learns of a new listener from the registry, in its own time: an event
        # it sends meanwhile is not heard. A focus event of its own is waited for.
        self.pump(0.3)

    def _hear(self, event):
        source = event.source
        try:
            name, role = source.get_name(), source.get_role_name()
        except GLib.Error:
            name = role = None
        self.events.append(Event(event.type, event.detail1, Node(self.desk, source.path), name,
                                 role))

    def pump(self, seconds):
        """Hears what comes for the given time."""
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def wait_for(self, what, probe, seconds=None):
        """Hears until probe(events) gives something other than None or False: that."""

        def heard():
            self.pump(0)
            self.desk._check_program()
            return probe(self.events)

        return wait_for(what, heard, seconds or self.desk.seconds)

    def clear(self):
        self.pump(0)
        self.events = []


def run(main):
    """Runs a test's main and ends the process with its status: a Failure of the fixture or of
    the program fails the run with its words. Says how long the run took."""
    started = time.monotonic()
    try:
        code = main()
    except Failure as failure:
        print("FAIL:", failure)
        code = 1
    print("{:.1f} s in all".format(time.monotonic() - started))
    sys.exit(code)
