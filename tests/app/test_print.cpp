#include "MainControls.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "app/Startup.h"
#include "app/printing/PrintCups.h"
#include "app/printing/PrintJob.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/Report.h"
#include "engine/Vypocet.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <optional>

using namespace gearmod;

namespace {

using namespace std::chrono_literals;

// Whether the printing service's client library was loaded with the program, before any print.
bool cupsLoadedAtStart = false;

bool CupsLoaded() {
    void *handle = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

const QString DocumentName = QStringLiteral("Preliminary Estimation of the Module");

struct Outcome {
    int code = -1;
    QString output;
    QString errors;
};

Outcome Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        outcome.errors = QStringLiteral("%1 did not finish").arg(program);
        return outcome;
    }
    outcome.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.output = QString::fromUtf8(process.readAllStandardOutput());
    outcome.errors = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

QString Find(const QString &program) {
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        path = QStandardPaths::findExecutable(program,
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                               QStringLiteral("/usr/local/sbin")});
    }
    return path;
}

// A CUPS scheduler of the test's own, with every file it writes in one folder and a single
// raw queue, "capture", made the default. The queue's backend is a small script of ours that
// keeps each job's file and title in the folder jobs/, so that the test reads what the
// program handed to the printer. Clients find the scheduler through CUPS_SERVER, which names
// its socket.
class PrivateScheduler {
public:
    explicit PrivateScheduler(QString folder) : dir_(std::move(folder)) {}
    ~PrivateScheduler() { Stop(); }

    QString socket() const { return dir_ + QStringLiteral("/cups.sock"); }
    QString jobs() const { return dir_ + QStringLiteral("/jobs"); }

    // Writes the configuration and the private ServerBin. Returns what is missing, if anything.
    QString Prepare() {
        const QString cupsd = Find(QStringLiteral("cupsd"));
        const QString lpadmin = Find(QStringLiteral("lpadmin"));
        if (lpadmin.isEmpty()) {
            return QStringLiteral("lpadmin is not installed (Debian package cups-client)");
        }
        cupsd_ = cupsd;
        lpadmin_ = lpadmin;
        QDir root(dir_);
        for (const char *sub : {"state", "cache", "spool/tmp", "log", "jobs", "bin/backend"}) {
            if (!root.mkpath(QString::fromLatin1(sub))) {
                return QStringLiteral("cannot create %1 in %2").arg(QLatin1String(sub), dir_);
            }
        }
        // The system's filters and helpers, seen through our own ServerBin.
        QString system;
        for (const char *candidate : {"/usr/lib/cups", "/usr/libexec/cups"}) {
            if (QFileInfo::exists(QString::fromLatin1(candidate) + QStringLiteral("/daemon"))) {
                system = QString::fromLatin1(candidate);
                break;
            }
        }
        if (system.isEmpty()) {
            return QStringLiteral("the scheduler's helper programs are not installed");
        }
        for (const char *sub : {"filter", "cgi-bin", "daemon", "notifier", "monitor", "driver"}) {
            const QString target = system + QLatin1Char('/') + QLatin1String(sub);
            if (QFileInfo::exists(target) &&
                !QFile::link(target, dir_ + QStringLiteral("/bin/") + QLatin1String(sub))) {
                return QStringLiteral("cannot link %1").arg(target);
            }
        }
        // A backend that only its owner may run: the scheduler runs such a backend as root
        // when it runs as root itself, and it can then write to our folder, which is closed
        // to the unprivileged user of its other programs.
        const QString backend = dir_ + QStringLiteral("/bin/backend/capture");
        if (!QFile::copy(Fixture(QStringLiteral("capture")), backend) ||
            !QFile::setPermissions(backend,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return QStringLiteral("cannot install the capture backend");
        }
        // As root the scheduler runs its programs as lp; as anybody else it cannot change
        // user, and runs them as that user.
        QString user = QStringLiteral("lp");
        QString group = QStringLiteral("lp");
        if (geteuid() != 0) {
            const passwd *account = getpwuid(geteuid());
            const struct group *primary = getgrgid(getegid());
            if (account == nullptr || primary == nullptr) {
                return QStringLiteral("cannot tell the user and group of this process");
            }
            user = QString::fromLocal8Bit(account->pw_name);
            group = QString::fromLocal8Bit(primary->gr_name);
        }
        for (const QString &name :
             {QStringLiteral("cupsd.conf"), QStringLiteral("cups-files.conf")}) {
            QFile in(Fixture(name + QStringLiteral(".in")));
            QFile out(dir_ + QLatin1Char('/') + name);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
                return QStringLiteral("cannot write %1").arg(name);
            }
            QString text = QString::fromUtf8(in.readAll());
            text.replace(QStringLiteral("@DIR@"), dir_);
            text.replace(QStringLiteral("@USER@"), user);
            text.replace(QStringLiteral("@GROUP@"), group);
            out.write(text.toUtf8());
        }
        return {};
    }

    // Starts the scheduler in the foreground and waits until it answers. Returns what went
    // wrong, if anything.
    QString Start() {
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"),
                               dir_ + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                               dir_ + QStringLiteral("/cups-files.conf")});
        if (!daemon_.waitForStarted(10000)) {
            return QStringLiteral("cupsd did not start: %1").arg(daemon_.errorString());
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (daemon_.state() != QProcess::Running) {
                return QStringLiteral("cupsd ended at once: %1\n%2")
                    .arg(QString::fromUtf8(daemon_.readAll()), Log());
            }
            if (QFileInfo::exists(socket()) &&
                Run(Find(QStringLiteral("lpstat")), {QStringLiteral("-r")})
                    .output.contains(QStringLiteral("scheduler is running"))) {
                return {};
            }
            QTest::qWait(50);
        }
        return QStringLiteral("cupsd does not answer on %1\n%2").arg(socket(), Log());
    }

    // Adds the raw queue "capture" on our backend and makes it the default.
    QString AddDefaultQueue() {
        const Outcome add =
            Run(lpadmin_, {QStringLiteral("-p"), QStringLiteral("capture"), QStringLiteral("-E"),
                           QStringLiteral("-v"), QStringLiteral("capture:") + jobs(),
                           QStringLiteral("-m"), QStringLiteral("raw")});
        if (add.code != 0) {
            return QStringLiteral("lpadmin -p capture failed: %1").arg(add.errors);
        }
        const Outcome makeDefault =
            Run(lpadmin_, {QStringLiteral("-d"), QStringLiteral("capture")});
        if (makeDefault.code != 0) {
            return QStringLiteral("lpadmin -d capture failed: %1").arg(makeDefault.errors);
        }
        return {};
    }

    // Runs one of CUPS's queue commands (cupsaccept, cupsreject, lpadmin ...) with the given
    // arguments before our queue's name; returns what went wrong, if anything.
    QString Queue(const QString &command, QStringList arguments = {}) const {
        arguments.append(QStringLiteral("capture"));
        const Outcome run = Run(Find(command), arguments);
        return run.code == 0 ? QString() : command + QStringLiteral(": ") + run.errors;
    }

    // Freezes the scheduler as a hung service is: its socket takes connections, but nothing
    // answers them.
    void Pause() { Signal(SIGSTOP); }
    void Resume() { Signal(SIGCONT); }

    void Stop() {
        if (daemon_.state() == QProcess::NotRunning) {
            return;
        }
        Resume();
        daemon_.terminate();
        if (!daemon_.waitForFinished(10000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }

    QString Log() const {
        QFile log(dir_ + QStringLiteral("/log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000))
                                             : QString();
    }

    // How many requests of an operation ("CUPS-Get-Default" ...) the scheduler has handled.
    int Requests(const QString &operation) const {
        QFile log(dir_ + QStringLiteral("/log/access_log"));
        if (!log.open(QIODevice::ReadOnly)) {
            return 0;
        }
        return static_cast<int>(QString::fromUtf8(log.readAll())
                                    .count(QLatin1Char(' ') + operation + QLatin1Char(' ')));
    }

    // The jobs not completed yet: pending, held or printing; empty when there are none.
    QString OpenJobs() const {
        const Outcome run = Run(Find(QStringLiteral("lpstat")), {QStringLiteral("-o")});
        return run.output.trimmed() + run.errors.trimmed();
    }

    // The jobs captured so far, by their number.
    QList<int> CapturedJobs() const {
        QList<int> numbers;
        static const QRegularExpression name(QStringLiteral("^job-(\\d+)\\.pdf$"));
        for (const QString &file : QDir(jobs()).entryList(QDir::Files)) {
            const QRegularExpressionMatch match = name.match(file);
            if (match.hasMatch()) {
                numbers.append(match.captured(1).toInt());
            }
        }
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    QString JobFile(int job, const char *extension) const {
        return QStringLiteral("%1/job-%2.%3").arg(jobs()).arg(job).arg(QLatin1String(extension));
    }

private:
    void Signal(int signal) {
        if (daemon_.state() == QProcess::Running) {
            ::kill(static_cast<pid_t>(daemon_.processId()), signal);
        }
    }

    static QString Fixture(const QString &name) {
        return QFileInfo(QStringLiteral(__FILE__))
            .absoluteDir()
            .filePath(QStringLiteral("../cups/") + name);
    }

    QString dir_;
    QString cupsd_;
    QString lpadmin_;
    QProcess daemon_;
};

struct Word {
    QString text;
    double x = 0;
    double y = 0;
};

// The words of the first page of a PDF with the top-left corners of their boxes, in reading
// order, as poppler's text extraction finds them.
QList<Word> PdfWords(const QString &pdf) {
    const Outcome run = Run(QStringLiteral("pdftotext"),
                            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QList<Word> words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : word.globalMatch(run.output)) {
        QString text = m.captured(3);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

std::optional<Word> FindWord(const QList<Word> &words, const QString &text) {
    for (const Word &w : words) {
        if (w.text == text) {
            return w;
        }
    }
    return std::nullopt;
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
public:
    explicit TestPrint(QString folder) : scheduler_(std::move(folder)) {}

private Q_SLOTS:
    void initTestCase() {
        if (Find(QStringLiteral("cupsd")).isEmpty()) {
            QSKIP("cupsd is not installed (Debian package cups-daemon): the report cannot be "
                  "printed through a real queue here");
        }
        QVERIFY2(!Find(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing (Debian package poppler-utils)");
        const QString missing = scheduler_.Prepare();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QString started = scheduler_.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString queue = scheduler_.AddDefaultQueue();
        QVERIFY2(queue.isEmpty(), qPrintable(queue));
    }

    void init() {
        InitDesignState();
        CreateWindows();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { DestroyWindows(); }
    void cleanupTestCase() { scheduler_.Stop(); }

    void print_button_sends_the_report_as_one_job_to_the_default_printer() {
        // The report's heading is whatever caption the window has when "&Print" is pressed.
        Form1->setWindowTitle(QStringLiteral("Mixer drive \u00B7 stage two"));
        ModalCatcher catcher;
        const QList<int> before = scheduler_.CapturedJobs();
        PressPrint();
        QCOMPARE(catcher.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before.size() + 1, 30000);
        const int job = scheduler_.CapturedJobs().last();

        QFile title(scheduler_.JobFile(job, "title"));
        QVERIFY(title.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(title.readAll()).trimmed(), DocumentName);

        const QString pdf = scheduler_.JobFile(job, "pdf");
        const Outcome info = Run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info.output + info.errors));

        // Every label and value of the start-up estimate, line by line in the order printed,
        // with ß, ° and · as themselves.
        const Outcome text =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(text.code, 0);
        QStringList printed;
        for (const QString &line : text.output.split(QLatin1Char('\n'))) {
            if (!line.simplified().isEmpty()) {
                printed.append(line.simplified());
            }
        }
        const QStringList expected = {
            QStringLiteral("Mixer drive \u00B7 stage two"),
            QStringLiteral("Inputs to Preliminary Estimation :"),
            QStringLiteral("Gearing Type Cylindrical"),
            QStringLiteral("Pinion teeth number z1 20"),
            QStringLiteral("Wheel teeth number z2 40"),
            QStringLiteral("Helix angle \u00DF 0.000 [\u00B0]"),
            QStringLiteral("Torque in the pinion T1 500 [N\u00B7m]"),
            QStringLiteral("Facewidth ratio b/m 15.000"),
            QStringLiteral("Scheme number 3"),
            QStringLiteral("KHbeta (computed) 1.117"),
            QStringLiteral("KA 1.500"),
            QStringLiteral("Fatigue contact limit 700 [MPa]"),
            QStringLiteral("Fatigue bending limit 400 [MPa]"),
            QStringLiteral("Surface hardness VHV 200"),
            QStringLiteral("Results from Preliminary Estimation :"),
            QStringLiteral("Module from contact 6.730 [mm]"),
            QStringLiteral("Module from bending 4.079 [mm]"),
            QStringLiteral("Relevant face width b 101.0 [mm]"),
            QStringLiteral("Reference diameter d1 134.608 [mm]"),
        };
        QCOMPARE(printed, expected);

        // The columns come from tab stops at equal distances from the left edge: the
        // caption stands one stop to the right of the labels (four tabs against three) and
        // the headings one more. Values and units that follow their tabs directly stand on
        // stops as well.
        const QList<Word> words = PdfWords(pdf);
        const auto label = FindWord(words, QStringLiteral("Gearing"));
        const auto caption = FindWord(words, QStringLiteral("Mixer"));
        const auto heading = FindWord(words, QStringLiteral("Inputs"));
        QVERIFY(label && caption && heading);
        const double stop = caption->x - label->x;
        QVERIFY2(stop > 10, qPrintable(QString::number(stop)));
        QVERIFY2(
            qAbs(heading->x - caption->x - stop) < 0.5,
            qPrintable(QStringLiteral("stops %1 and %2").arg(stop).arg(heading->x - caption->x)));
        for (const QString &onStop :
             {QStringLiteral("Cylindrical"), QStringLiteral("20"), QStringLiteral("500"),
              QStringLiteral("[N\u00B7m]"), QStringLiteral("15.000"), QStringLiteral("1.500"),
              QStringLiteral("[MPa]"), QStringLiteral("101.0"), QStringLiteral("134.608")}) {
            const auto word = FindWord(words, onStop);
            QVERIFY2(word, qPrintable(onStop));
            const double stops = (word->x - label->x) / stop;
            QVERIFY2(qAbs(stops - std::round(stops)) < 0.05,
                     qPrintable(QStringLiteral("%1 at %2 stops").arg(onStop).arg(stops)));
        }
    }

    void results_of_a_failed_pass_are_not_printed_until_a_pass_finishes() {
        ModalCatcher catcher;
        const QList<int> before = scheduler_.CapturedJobs();
        // A torque the field accepts, but whose load overflows: the pass stops half way.
        QVERIFY(!MainWindowSeam::Guarded([] {
            Design.T1 = 1e308 * 1.7;
            Recalculate();
        }));
        QTRY_COMPARE(catcher.count(), 1);
        // The button's own click, not the mouse's: the main window commits its input field
        // before a mouse click, and that commit would fail on its own and swallow the click.
        MainButton(8)->click();
        QTRY_COMPARE(catcher.count(), 2);
        QTest::qWait(200); // a second box would show up in this time
        QCOMPARE(catcher.count(), 2);
        QCOMPARE(catcher.seen[1].icon, QMessageBox::Critical);
        QCOMPARE(catcher.seen[1].caption, TForm1::ApplicationTitle());
        QCOMPARE(catcher.seen[1].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(catcher.seen[1].text, catcher.seen[0].text);

        // Once a pass finishes, the report prints again; had the refused one been sent,
        // it would have arrived before this one.
        QVERIFY(MainWindowSeam::Guarded([] {
            Design.T1 = 500;
            Recalculate();
        }));
        PressPrint();
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before.size() + 1, 30000);
        QCOMPARE(catcher.count(), 2);
        const int job = scheduler_.CapturedJobs().last();
        const Outcome text =
            Run(QStringLiteral("pdftotext"), {scheduler_.JobFile(job, "pdf"), QStringLiteral("-")});
        QVERIFY(text.output.contains(QStringLiteral("500")));
        QVERIFY(text.output.contains(QStringLiteral("6.730")));
    }

    // Each cause that keeps a queue from printing is named in the one error box; the refused
    // job is not kept either, so that once the cause is gone the next press prints once.
    void queue_that_cannot_print_says_why_and_prints_once_the_cause_is_gone_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("reason");
        QTest::newRow("rejecting jobs")
            << QStringLiteral("cupsreject")
            << QStringList{QStringLiteral("-r"), QStringLiteral("Toner is changed")}
            << QStringLiteral("cupsaccept")
            << QStringLiteral("The printer \"capture\" did not take the print job: ")
            << QStringLiteral("not accepting jobs");
        QTest::newRow("stopped") << QStringLiteral("cupsdisable")
                                 << QStringList{QStringLiteral("-r"),
                                                QStringLiteral("Paper jam in tray 2")}
                                 << QStringLiteral("cupsenable")
                                 << QStringLiteral("The printer \"capture\" is stopped: ")
                                 << QStringLiteral("Paper jam in tray 2");
    }
    void queue_that_cannot_print_says_why_and_prints_once_the_cause_is_gone() {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QFETCH(QString, undo);
        QFETCH(QString, start);
        QFETCH(QString, reason);
        const QList<int> before = scheduler_.CapturedJobs();
        QCOMPARE(scheduler_.Queue(command, arguments), QString());
        // Whatever fails below, the next test finds the queue working again.
        auto restore = qScopeGuard([this, undo] { scheduler_.Queue(undo); });
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(text.startsWith(start), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));
        QCOMPARE(scheduler_.OpenJobs(), QString());

        restore.dismiss();
        QCOMPARE(scheduler_.Queue(undo), QString());
        PrintOnce(before.size());
    }

    void without_a_scheduler_print_shows_one_error_box_and_works_again_when_it_is_back() {
        const std::vector<std::string> report =
            ReportLines(Design, Form1->windowTitle().toStdString());
        const QList<int> before = scheduler_.CapturedJobs();
        scheduler_.Stop();
        QElapsedTimer clock;
        clock.start();
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Nobody listens: that is known at once, and is not taken for a service that hangs.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(text.startsWith(QStringLiteral("The printing service (CUPS) is not running or "
                                                "cannot be reached at ") +
                                 scheduler_.socket()),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));
        QVERIFY(Form1->isVisible());
        QCOMPARE(ReportLines(Design, Form1->windowTitle().toStdString()), report);

        const QString started = scheduler_.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        PrintOnce(before.size());
    }

    void without_a_default_printer_print_says_so_and_works_again_when_one_is_set() {
        const QList<int> before = scheduler_.CapturedJobs();
        QCOMPARE(scheduler_.Queue(QStringLiteral("lpadmin"), {QStringLiteral("-x")}), QString());
        auto restore = qScopeGuard([this] { scheduler_.AddDefaultQueue(); });
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(text,
                 QStringLiteral(
                     "No default printer is set up. Printing needs a default printer (CUPS)."));

        restore.dismiss();
        const QString added = scheduler_.AddDefaultQueue();
        QVERIFY2(added.isEmpty(), qPrintable(added));
        PrintOnce(before.size());
    }

    // A scheduler that takes the connection but never answers: the window goes on, says so
    // after the bounded wait, and the job it gave up on never comes out.
    void service_that_does_not_answer_leaves_the_window_working_and_prints_nothing_later() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        constexpr int wait = 1000;
        SetPrintServiceWait(std::chrono::milliseconds(wait));
        const QString lookup = QStringLiteral("CUPS-Get-Default");
        const QList<int> before = scheduler_.CapturedJobs();
        const int asked = scheduler_.Requests(lookup);
        scheduler_.Pause();
        auto resume = qScopeGuard([this] { scheduler_.Resume(); });

        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
        ticker.start();
        ModalCatcher catcher;
        // The second press comes while the first attempt still waits for the service.
        for (int press = 1; press <= 2; ++press) {
            ticks = 0;
            QElapsedTimer clock;
            clock.start();
            PressPrint();
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), press, wait + 2000);
            const qint64 took = clock.elapsed();
            const int ticked = ticks;
            QVERIFY2(took >= wait - 20 && took < wait + 1000, qPrintable(QString::number(took)));
            // The window's own loop ran all the while: the timer ticked about every 20 ms.
            QVERIFY2(ticked >= took / 40,
                     qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticked).arg(took)));
            QCOMPARE(catcher.seen.last().text,
                     QStringLiteral("The printing service does not answer."));
            QCOMPARE(catcher.seen.last().icon, QMessageBox::Critical);
            QCOMPARE(catcher.seen.last().caption, TForm1::ApplicationTitle());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
        QTest::qWait(200); // a third box would show up in this time
        QCOMPARE(catcher.count(), 2);

        resume.dismiss();
        scheduler_.Resume();
        // The first attempt gets its answer now and ends without a job; the second press did
        // not ask the service again.
        QTRY_COMPARE(scheduler_.Requests(lookup), asked + 1);
        QTest::qWait(500);
        QCOMPARE(scheduler_.Requests(lookup), asked + 1);
        QCOMPARE(scheduler_.CapturedJobs(), before);
        QCOMPARE(scheduler_.OpenJobs(), QString());
        QCOMPARE(catcher.count(), 2);
        PrintOnce(before.size());
    }

    // Wherever the wait ends in an attempt (while the printer is looked up, the page laid
    // out, the job sent on hold or given free), the window's word holds: a press that ends
    // in "does not answer" prints nothing, ever, and every other press prints once.
    void only_the_jobs_the_window_did_not_give_up_on_come_out() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        const qsizetype before = scheduler_.CapturedJobs().size();
        const int cancelled = scheduler_.Requests(QStringLiteral("Cancel-Job"));
        ModalCatcher catcher;
        int printed = 0;
        int presses = 0;
        for (int wait = 0; wait <= 40; ++wait, ++presses) {
            SetPrintServiceWait(std::chrono::milliseconds(wait));
            const int boxes = catcher.count();
            PressPrint();
            // The busy cursor goes when the press has ended, after its box if it has one.
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr, wait + 3000);
            if (catcher.count() == boxes) {
                ++printed;
            } else {
                QCOMPARE(catcher.count(), boxes + 1);
                QCOMPARE(catcher.lastText(),
                         QStringLiteral("The printing service does not answer."));
            }
        }
        qInfo("%d presses: %d printed, %d given up on, %d of them cancelled on hold", presses,
              printed, presses - printed,
              scheduler_.Requests(QStringLiteral("Cancel-Job")) - cancelled);
        QVERIFY(printed < presses); // the wait of 0 ms at least is too short

        // With time enough, a press waits for the attempts before it to end, and prints.
        SetPrintServiceWait(previous);
        PrintOnce(before + printed);
        QCOMPARE(scheduler_.OpenJobs(), QString());
    }

    void without_the_client_library_print_says_that_printing_needs_cups() {
        const QList<int> before = scheduler_.CapturedJobs();
        SetCupsLibraryName("libcups-not-installed.so.2");
        auto restore = qScopeGuard([] { SetCupsLibraryName("libcups.so.2"); });
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(text.startsWith(QStringLiteral("Printing needs CUPS (libcups2)")),
                 qPrintable(text));
        QCOMPARE(scheduler_.CapturedJobs(), before);

        restore.dismiss();
        SetCupsLibraryName("libcups.so.2");
        PrintOnce(before.size());
    }

    // The client library of the printing service comes with the first print, not with the
    // program.
    void client_library_is_loaded_by_printing_not_at_start() {
        QVERIFY(!cupsLoadedAtStart);
        PrintOnce(scheduler_.CapturedJobs().size());
        QVERIFY(CupsLoaded());
    }

private:
    // Presses "&Print" as the user does.
    static void PressPrint() {
        QCOMPARE(MainButton(8)->text(), QStringLiteral("&Print"));
        QTest::mouseClick(MainButton(8), Qt::LeftButton);
    }

    // Presses "&Print", which fails: one error box of the application, and nothing printed.
    void PrintForOneBox(QString &text) {
        const QList<int> before = scheduler_.CapturedJobs();
        ModalCatcher catcher;
        PressPrint();
        QTRY_COMPARE(catcher.count(), 1);
        QTest::qWait(200); // a second box would show up in this time
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.seen[0].caption, TForm1::ApplicationTitle());
        QCOMPARE(scheduler_.CapturedJobs(), before);
        text = catcher.seen[0].text;
        qInfo("The box said: %s", qPrintable(text));
    }

    // Presses "&Print", which prints: no box, and exactly one job more than the `before`
    // jobs that are to come out before it.
    void PrintOnce(qsizetype before) {
        ModalCatcher catcher;
        PressPrint();
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before + 1, 30000);
        QTest::qWait(300); // a second job would come in this time
        QCOMPARE(scheduler_.CapturedJobs().size(), before + 1);
        QCOMPARE(catcher.count(), 0);
    }

    PrivateScheduler scheduler_;
};

int main(int argc, char *argv[]) {
    // The scheduler's folder is chosen before Qt's printing support asks CUPS where its
    // server is, so that the program sees only the test's own queue; PRINTER and LPDEST
    // would name another default.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qFatal("cannot create a temporary folder: %s", qPrintable(folder.errorString()));
    }
    qputenv("CUPS_SERVER", QFile::encodeName(folder.path() + QStringLiteral("/cups.sock")));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication app(argc, argv);
    cupsLoadedAtStart = CupsLoaded();
    TestPrint test(folder.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_print.moc"
