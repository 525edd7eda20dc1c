// Starts a program on the X display and watches its start as a user sees it: from the start to
// the first map of a window of the program (a top-level window whose _NET_WM_PID is the
// program's), and to the moment the painting of that window settled (no damage for the quiet
// time, 150 ms unless given). Then it ends the program and prints, in whole and decimal numbers
// that no locale writes differently:
//   map_ms 41.20 paint_ms 63.05 cpu_ms 52.00 rss_kb 32100
// paint_ms is the time of the last damage before the quiet; cpu_ms and rss_kb are the program's
// processor time and peak resident memory.
//   startup_watch [--quiet MS] PROGRAM [ARGUMENT...]
// Needs the X server's DAMAGE extension (Xvfb has it). Ends with status 1 when no window of the
// program came up within 20 seconds or the program ended before.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process that made a window, as the window says (_NET_WM_PID); 0 when it does not say.
long WindowPid(Display *display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &left, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && items == 1) {
            pid = *reinterpret_cast<long *>(data);
        }
        XFree(data);
    }
    return pid;
}

} // namespace

int main(int argc, char *argv[]) {
    double quietMs = 150;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--quiet") == 0) {
        quietMs = std::strtod(argv[2], nullptr);
        first = 3;
    }
    if (first >= argc) {
        std::fputs("usage: startup_watch [--quiet MS] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("startup_watch: cannot open the display\n", stderr);
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("startup_watch: the X server has no DAMAGE extension\n", stderr);
        return 2;
    }
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    const int connection = ConnectionNumber(display);
    double mapped = -1;
    double lastDamage = -1;
    bool ended = false;
    while (NowMs() - start < 20000) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (mapped < 0 && event.type == MapNotify &&
                WindowPid(display, event.xmap.window, pidAtom) == child) {
                mapped = lastDamage = NowMs() - start;
                XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
                XSync(display, False);
            } else if (mapped >= 0 && event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent *>(&event)->damage,
                                None, None);
                lastDamage = NowMs() - start;
            }
        }
        if (mapped >= 0 && NowMs() - start - lastDamage > quietMs) {
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval wait{0, 2000};
        select(connection + 1, &readable, nullptr, nullptr, &wait);
    }
    rusage usage{};
    if (!ended) {
        kill(child, SIGKILL);
        wait4(child, nullptr, 0, &usage);
    } else {
        getrusage(RUSAGE_CHILDREN, &usage);
    }
    if (mapped < 0 || ended) {
        std::printf("%s\n", ended ? "ended" : "timeout");
        return 1;
    }
    const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("map_ms %.2f paint_ms %.2f cpu_ms %.2f rss_kb %ld\n", mapped, lastDamage, cpuMs,
                usage.ru_maxrss);
    return 0;
}
