#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace gearmod {

// What a program that a test ran said, and how it ended (-1: it did not end normally).
struct Outcome {
    int code = -1;
    QString output;
    QString errors;
};

// Runs a program to its end, with `environment` added to this process's own.
inline Outcome Run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment = {}) {
    QProcess process;
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(environment);
    process.setProcessEnvironment(all);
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

inline QString Find(const QString &program) {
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
                Tool(QStringLiteral("lpstat"), {QStringLiteral("-r")})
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
            Tool(lpadmin_, {QStringLiteral("-p"), QStringLiteral("capture"), QStringLiteral("-E"),
                            QStringLiteral("-v"), QStringLiteral("capture:") + jobs(),
                            QStringLiteral("-m"), QStringLiteral("raw")});
        if (add.code != 0) {
            return QStringLiteral("lpadmin -p capture failed: %1").arg(add.errors);
        }
        const Outcome makeDefault =
            Tool(lpadmin_, {QStringLiteral("-d"), QStringLiteral("capture")});
        if (makeDefault.code != 0) {
            return QStringLiteral("lpadmin -d capture failed: %1").arg(makeDefault.errors);
        }
        return {};
    }

    // Prepares and starts the scheduler with its default queue. Returns what went wrong, if
    // anything.
    QString StartWithDefaultQueue() {
        QString failed = Prepare();
        if (failed.isEmpty()) {
            failed = Start();
        }
        if (failed.isEmpty()) {
            failed = AddDefaultQueue();
        }
        return failed;
    }

    // Adds a queue on our backend described by a PPD file of tests/cups.
    QString AddQueue(const QString &name, const QString &ppd) {
        const Outcome add = Tool(
            lpadmin_, {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("capture:") + jobs(), QStringLiteral("-P"), Fixture(ppd)});
        return add.code == 0 ? QString()
                             : QStringLiteral("lpadmin -p %1: %2").arg(name, add.errors);
    }

    // Runs one of CUPS's queue commands (cupsaccept, cupsreject, lpadmin ...) with the given
    // arguments before our queue's name; returns what went wrong, if anything.
    QString Queue(const QString &command, QStringList arguments = {}) const {
        arguments.append(QStringLiteral("capture"));
        const Outcome run = Tool(command, arguments);
        return run.code == 0 ? QString() : command + QStringLiteral(": ") + run.errors;
    }

    // Freezes the scheduler as a hung service is: its socket takes connections, but nothing
    // answers them.
    void Pause() { Signal(SIGSTOP); }
    void Resume() { Signal(SIGCONT); }

    bool Running() const { return daemon_.state() != QProcess::NotRunning; }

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

    // The jobs not completed yet: pending, held or printing; empty when there are none.
    QString OpenJobs() const {
        const Outcome run = Tool(QStringLiteral("lpstat"), {QStringLiteral("-o")});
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

    // The report's heading (the main window's caption) of every job captured, one for each
    // job, in the jobs' order.
    QStringList Headings() {
        QStringList headings;
        for (const int job : CapturedJobs()) {
            if (!headings_.contains(job)) {
                const Outcome text =
                    Run(QStringLiteral("pdftotext"), {JobFile(job, "pdf"), QStringLiteral("-")});
                QString heading;
                for (const QString &line : text.output.split(QLatin1Char('\n'))) {
                    if (!line.trimmed().isEmpty()) {
                        heading = line.trimmed();
                        break;
                    }
                }
                headings_.insert(job, heading);
            }
            headings.append(headings_.value(job));
        }
        return headings;
    }

    // Runs one of CUPS's client programs on this scheduler, whatever CUPS_SERVER says.
    Outcome Tool(const QString &program, const QStringList &arguments) const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("CUPS_SERVER"), socket());
        return Run(program.contains(QLatin1Char('/')) ? program : Find(program), arguments,
                   environment);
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
    QHash<int, QString> headings_;
};

// The surroundings of a print test's program, in the test's own `folder`: it sees only the
// scheduler behind `socket`, as PRINTER and LPDEST would name another default; a home of its own
// holds the documents folder that the file dialog opens, and Qt's own file dialog stands in for
// the desktop's.
inline void PrintTestSurroundings(const QString &folder, const QString &socket) {
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    const QString home = folder + QStringLiteral("/home");
    if (!QDir().mkpath(home + QStringLiteral("/Documents"))) {
        qFatal("cannot create a home folder in %s", qPrintable(folder));
    }
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qunsetenv("QT_QPA_PLATFORMTHEME");
}

} // namespace gearmod
