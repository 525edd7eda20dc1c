#include "MainControls.h"
#include "PrintScheduler.h"
#include "StallingProxy.h"
#include "TestProgram.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <array>
#include <chrono>
#include <csignal>
#include <tuple>
#include <utility>

#include <sys/types.h>

// Xlib last: its macros (None, Bool, KeyPress ...) would clash with Qt's names.
#include <X11/Xlib.h>

using namespace gearmod;

namespace {

// The program's own wait for the printing service, which the real program does not let
// anybody change, and the little more it gives a job just handed over.
constexpr int ServiceWaitMs = 5000;
constexpr int GraceMs = 1000;

// A virtual display of the test's own, on a display number nothing else uses.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        server_.terminate();
        server_.waitForFinished(5000);
    }

    QString Start() {
        // Xvfb takes the first display number that nothing else uses, and tells which.
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(Find(QStringLiteral("Xvfb")),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(10000)) {
            return QStringLiteral("Xvfb did not start (Debian package xvfb)");
        }
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty()) {
            return QStringLiteral("Xvfb did not say its display number");
        }
        name_ = QLatin1Char(':') + number;
        display_ = XOpenDisplay(name_.toLocal8Bit().constData());
        return display_ != nullptr ? QString() : QStringLiteral("Xvfb does not answer on ") + name_;
    }

    QString name() const { return name_; }

    // Asks the window to close as a window manager does when its close button is clicked.
    void Close(unsigned long window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    QProcess server_;
    QString name_;
    Display *display_ = nullptr;
};

} // namespace

// The real program, under a virtual display, printing through a private scheduler behind the
// stalling proxy; the keys come through xdotool as from a keyboard, the window manager's close
// as the client message a window manager sends.
class TestPrintExit : public QObject {
    Q_OBJECT
public:
    explicit TestPrintExit(const QString &folder)
        : folder_(folder), scheduler_(folder),
          proxy_(folder + QStringLiteral("/proxy.sock"), scheduler_.socket()) {}

private Q_SLOTS:
    void initTestCase() {
        if (Find(QStringLiteral("cupsd")).isEmpty()) {
            QSKIP("cupsd is not installed (Debian package cups-daemon)");
        }
        QVERIFY2(!Find(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is missing (Debian package xdotool)");
        QVERIFY2(QFile::exists(QStringLiteral(GEARMOD_BINARY)), GEARMOD_BINARY);
        const QString started = scheduler_.StartWithDefaultQueue();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY2(proxy_.Listen(), qPrintable(proxy_.socket()));
        const QString display = display_.Start();
        QVERIFY2(display.isEmpty(), qPrintable(display));
        QVERIFY(QDir(folder_).mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(folder_ + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Where the program puts "&Print": the windows made here, offscreen, are laid out by
        // the same tables.
        InitDesignState(State().Design);
        CreateWindows();
        QCOMPARE(MainButton(8)->text(), QStringLiteral("&Print"));
        printButton_ = MainButton(8)->mapTo(Windows().Form1, MainButton(8)->rect().center());
        DestroyWindows();
    }
    void cleanupTestCase() { scheduler_.Stop(); }

    // Closed a few milliseconds after "&Print" (by the window manager or by "&End"), and
    // closed while the service is stalled at each request of the print, resumed as the
    // window closes or long after the program has ended: the program ends with status 0,
    // with no word of Qt or of a sanitizer, and its press either printed once or a box came;
    // nothing stays in the queue.
    void closing_during_a_print_ends_the_program_cleanly_data() {
        QTest::addColumn<int>("closeAfter");
        QTest::addColumn<bool>("byEnd");
        QTest::addColumn<int>("stallAt");
        QTest::addColumn<int>("stallHow");
        QTest::addColumn<bool>("resumeLate");
        for (const int ms : {0, 5, 10, 20}) {
            for (const bool byEnd : {false, true}) {
                QTest::addRow("%d ms after the press, %s", ms, byEnd ? "by End" : "by the window")
                    << ms << byEnd << 0 << 0 << false;
            }
        }
        // The print asks for the default printer, then for its state and page, then sends
        // the job, then asks for the printer's state once more.
        const auto before = static_cast<int>(StallingProxy::Stall::BeforeRequest);
        const auto answer = static_cast<int>(StallingProxy::Stall::BeforeAnswer);
        QTest::newRow("stalled before request 1, by the window")
            << 20 << false << 1 << before << false;
        QTest::newRow("stalled before request 2, by End") << 20 << true << 2 << before << false;
        QTest::newRow("stalled before request 3, by the window")
            << 20 << false << 3 << before << false;
        QTest::newRow("stalled in request 3, by End") << 20 << true << 3 << answer << false;
        QTest::newRow("stalled before request 4, by the window")
            << 20 << false << 4 << before << false;
        QTest::newRow("stalled before request 1 to the end, by End")
            << 20 << true << 1 << before << true;
    }
    void closing_during_a_print_ends_the_program_cleanly() {
        QFETCH(int, closeAfter);
        QFETCH(bool, byEnd);
        QFETCH(int, stallAt);
        QFETCH(int, stallHow);
        QFETCH(bool, resumeLate);
        const qsizetype before = scheduler_.CapturedJobs().size();
        if (stallAt > 0) {
            proxy_.StallAt(stallAt, static_cast<StallingProxy::Stall>(stallHow));
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "PRINTER", "LPDEST"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("DISPLAY"), display_.name());
        environment.insert(QStringLiteral("CUPS_SERVER"), proxy_.socket());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_ + QStringLiteral("/runtime"));
        // Qt's plugins keep memory to the end of the process by design.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GEARMOD_BINARY), {});
        QVERIFY(program.waitForStarted(10000));
        const auto kill = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished(5000);
        });
        const QString pid = QString::number(program.processId());

        // The main window, shown and with the keyboard's focus.
        const QString window =
            Tool({QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                  QStringLiteral("--name"), QStringLiteral("^Preliminary Estimation")})
                .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!window.isEmpty(), "the main window did not show");
        Tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTest::qWait(300);

        // "&Print" by the mouse: its accelerator would click the button only after showing it
        // pressed for a tenth of a second. Then the close after the given time.
        const QStringList print = {QStringLiteral("mousemove"),
                                   QStringLiteral("--window"),
                                   window,
                                   QString::number(printButton_.x()),
                                   QString::number(printButton_.y()),
                                   QStringLiteral("click"),
                                   QStringLiteral("1")};
        QElapsedTimer clock;
        if (byEnd) {
            Tool(print + QStringList{QStringLiteral("sleep"), QString::number(closeAfter / 1000.0),
                                     QStringLiteral("key"), QStringLiteral("alt+e")});
        } else {
            Tool(print);
            QThread::usleep(static_cast<unsigned long>(closeAfter) * 1000);
            display_.Close(window.toULong());
        }
        clock.start();
        // Resumed as the program ends: a worker left to go on past the end of the application
        // object would meet its end there.
        QTimer resume;
        resume.setSingleShot(true);
        connect(&resume, &QTimer::timeout, &proxy_, [this] { proxy_.Resume(); });
        if (stallAt > 0 && !resumeLate) {
            resume.start(0);
        }

        // Any box is answered, as the user does; the program ends by itself.
        int boxes = 0;
        while (program.state() != QProcess::NotRunning &&
               clock.elapsed() < ServiceWaitMs + GraceMs + 8000) {
            // Any window of the program's but the main window is a box.
            QStringList shown =
                Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), pid, QStringLiteral("--name"), QStringLiteral(".")})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            shown.removeAll(window);
            if (!shown.isEmpty()) {
                ++boxes;
                display_.Close(shown.first().toULong());
                QTest::qWait(300);
            }
            QTest::qWait(50);
        }
        const qint64 took = clock.elapsed();
        QVERIFY2(program.state() == QProcess::NotRunning,
                 qPrintable(QStringLiteral("still running %1 ms after the close").arg(took)));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QStringLiteral("ended with status %1 (%2): %3")
                                .arg(program.exitCode())
                                .arg(program.exitStatus() == QProcess::NormalExit
                                         ? QStringLiteral("normally")
                                         : QStringLiteral("by a signal"),
                                     errors)));
        for (const char *sign :
             {"QPrinter", "QCoreApplication", "AddressSanitizer", "runtime error", "terminate"}) {
            QVERIFY2(!errors.contains(QLatin1String(sign)), qPrintable(errors));
        }
        QVERIFY2(boxes <= 1, qPrintable(QString::number(boxes)));
        // It waited no longer than the rest of the wait, a little more for a job handed
        // over, and the box.
        QVERIFY2(took < ServiceWaitMs + GraceMs + 2000 + boxes * 1000,
                 qPrintable(QString::number(took)));

        proxy_.Resume();
        QTRY_VERIFY_WITH_TIMEOUT(proxy_.idle(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.OpenJobs(), QString(), 20000);
        QTest::qWait(300); // a job that comes late would be captured in this time
        const qsizetype printed = scheduler_.CapturedJobs().size() - before;
        qInfo("%s: %d box(es), printed %lld time(s), ended %lld ms after the close",
              QTest::currentDataTag(), boxes, static_cast<long long>(printed),
              static_cast<long long>(took));
        if (boxes == 0) {
            QCOMPARE(printed, 1);
        } else {
            QVERIFY(printed <= 1);
        }
        // Stalled before the job until the program had gone: told, and never printed.
        if (resumeLate) {
            QCOMPARE(boxes, 1);
            QCOMPARE(printed, 0);
        }
    }

    // SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, Ctrl+C) end the program as the
    // window manager's close does: at once when it is idle or a refusal box is open, and
    // during a print held by the service until after the end, with the same wait and the same
    // one box: stalled before the printer's attributes nothing is printed, stalled after the
    // job was handed over it prints once. Status 0 every time, and nothing left in the queue.
    void a_signal_ends_the_program_as_a_close_does_data() {
        QTest::addColumn<int>("signal"); // 0: the window manager's close
        QTest::addColumn<int>("during"); // a Moment
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("printed");
        const std::array<std::pair<int, const char *>, 4> closes{{{0, "the window's close"},
                                                                  {SIGTERM, "SIGTERM"},
                                                                  {SIGINT, "SIGINT"},
                                                                  {SIGHUP, "SIGHUP"}}};
        // moment | what it is | boxes | jobs printed
        const std::array<std::tuple<Moment, const char *, int, int>, 4> moments{{
            {Moment::Idle, "idle", 0, 0},
            {Moment::RefusalOpen, "with a refusal box open", 0, 0},
            {Moment::BeforeAttributes, "stalled before the printer's attributes", 1, 0},
            {Moment::AfterPrintJob, "stalled after Print-Job", 1, 1},
        }};
        for (const auto &[moment, what, boxes, printed] : moments) {
            for (const auto &[signal, name] : closes) {
                // The window manager's close does nothing while a box is open over the window.
                if (signal == 0 && moment == Moment::RefusalOpen) {
                    continue;
                }
                QTest::addRow("%s, %s", name, what)
                    << signal << static_cast<int>(moment) << boxes << printed;
            }
        }
    }
    void a_signal_ends_the_program_as_a_close_does() {
        QFETCH(int, signal);
        QFETCH(int, during);
        QFETCH(int, boxes);
        QFETCH(int, printed);
        const auto moment = static_cast<Moment>(during);
        const qsizetype before = scheduler_.CapturedJobs().size();
        // The print asks for the default printer, then for its state and page, then sends the
        // job; held there until the program has gone.
        if (moment == Moment::BeforeAttributes) {
            proxy_.StallAt(2, StallingProxy::Stall::BeforeRequest);
        } else if (moment == Moment::AfterPrintJob) {
            proxy_.StallAt(3, StallingProxy::Stall::BeforeAnswer);
        }
        const auto resume = qScopeGuard([this] { proxy_.Resume(); });
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "PRINTER", "LPDEST"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("DISPLAY"), display_.name());
        environment.insert(QStringLiteral("CUPS_SERVER"), proxy_.socket());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_ + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GEARMOD_BINARY), {});
        QVERIFY(program.waitForStarted(10000));
        const auto kill = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished(5000);
        });
        const QString pid = QString::number(program.processId());
        const QString window =
            Tool({QStringLiteral("search"), QStringLiteral("--sync"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                  QStringLiteral("--name"), QStringLiteral("^Preliminary Estimation")})
                .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!window.isEmpty(), "the main window did not show");
        Tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTest::qWait(300);
        const auto otherWindows = [this, &pid, &window] {
            QStringList shown =
                Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), pid, QStringLiteral("--name"), QStringLiteral(".")})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            shown.removeAll(window);
            return shown;
        };

        if (moment == Moment::RefusalOpen) {
            // A pinion of 2 teeth, refused with a box.
            Tool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                  QStringLiteral("2")});
            Tool({QStringLiteral("key"), QStringLiteral("Return")});
            QTRY_VERIFY_WITH_TIMEOUT(!otherWindows().isEmpty(), 5000);
        } else if (moment != Moment::Idle) {
            Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                  QString::number(printButton_.x()), QString::number(printButton_.y()),
                  QStringLiteral("click"), QStringLiteral("1")});
            QTRY_VERIFY_WITH_TIMEOUT(proxy_.stalled(), 5000);
        }
        // The refusal box open before the signal is not a box of the end.
        const QStringList openBefore = otherWindows();
        QElapsedTimer clock;
        clock.start();
        if (signal == 0) {
            display_.Close(window.toULong());
        } else {
            QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        }

        // A box of the end is answered as the user does.
        int shownBoxes = 0;
        while (program.state() != QProcess::NotRunning &&
               clock.elapsed() < ServiceWaitMs + GraceMs + 8000) {
            QStringList shown = otherWindows();
            for (const QString &open : openBefore) {
                shown.removeAll(open);
            }
            if (!shown.isEmpty()) {
                ++shownBoxes;
                display_.Close(shown.first().toULong());
                QTest::qWait(300);
            }
            QTest::qWait(50);
        }
        const qint64 took = clock.elapsed();
        QVERIFY2(program.state() == QProcess::NotRunning,
                 qPrintable(QStringLiteral("still running %1 ms after the close").arg(took)));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QStringLiteral("ended with status %1 (%2): %3")
                                .arg(program.exitCode())
                                .arg(program.exitStatus() == QProcess::NormalExit
                                         ? QStringLiteral("normally")
                                         : QStringLiteral("by a signal"),
                                     errors)));
        for (const char *sign :
             {"QCoreApplication", "AddressSanitizer", "runtime error", "terminate"}) {
            QVERIFY2(!errors.contains(QLatin1String(sign)), qPrintable(errors));
        }
        QCOMPARE(shownBoxes, boxes);
        if (moment == Moment::Idle || moment == Moment::RefusalOpen) {
            QVERIFY2(took < 2000, qPrintable(QString::number(took)));
        } else {
            QVERIFY2(took < ServiceWaitMs + GraceMs + 2000 + boxes * 1000,
                     qPrintable(QString::number(took)));
        }

        proxy_.Resume();
        QTRY_VERIFY_WITH_TIMEOUT(proxy_.idle(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.OpenJobs(), QString(), 20000);
        QTest::qWait(300); // a job that comes late would be captured in this time
        QCOMPARE(scheduler_.CapturedJobs().size() - before, printed);
    }

private:
    // When a signal or the close comes in a_signal_ends_the_program_as_a_close_does.
    enum class Moment { Idle, RefusalOpen, BeforeAttributes, AfterPrintJob };

    // Runs xdotool on the virtual display; its output. The proxy goes on meanwhile.
    QString Tool(const QStringList &arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_.name());
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        QElapsedTimer clock;
        clock.start();
        while (!tool.waitForFinished(1) && tool.state() != QProcess::NotRunning &&
               clock.elapsed() < 20000) {
            QCoreApplication::processEvents();
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    const QString folder_;
    // The centre of "&Print" in the main window.
    QPoint printButton_;
    PrivateScheduler scheduler_;
    StallingProxy proxy_;
    VirtualDisplay display_;
};

// A session bus of the test's own for the programs it starts, which would otherwise have one
// launched for their display that outlives them; it ends with the test.
class SessionBus {
public:
    SessionBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(10000)) {
            while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
            }
        }
        const QByteArray address = daemon_.readLine().trimmed();
        if (address.isEmpty()) {
            qFatal("dbus-daemon gave no bus (Debian package dbus-daemon): %s",
                   daemon_.readAllStandardError().constData());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    ~SessionBus() {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

private:
    QProcess daemon_;
};

int main(int argc, char *argv[]) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qFatal("cannot create a temporary folder: %s", qPrintable(folder.errorString()));
    }
    QApplication app(argc, argv);
    const SessionBus bus;
    TestPrintExit test(folder.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_print_exit.moc"
