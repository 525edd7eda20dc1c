#include "MainControls.h"
#include "MainWindowSeam.h"
#include "ModalCatcher.h"
#include "PrintScheduler.h"
#include "PrintSessionSeam.h"
#include "PrintedReport.h"
#include "StallingProxy.h"
#include "TestMain.h"
#include "TestProgram.h"
#include "app/look/Announcer.h"
#include "app/pages/Moduly.h"
#include "app/window/Navrh.h"
#include "engine/Global.h"
#include "engine/ModuleChoice.h"
#include "engine/Report.h"
#include "engine/Vypocet.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

using namespace gearmod;

namespace {

using namespace std::chrono_literals;

// The next thread that any part of the test program starts fails to start, as threads do when
// the process has run out of them or of memory for their stacks.
std::atomic<bool> nextThreadFails{false};

} // namespace

// Takes the place of the C library's function for every caller in the test program.
extern "C" int pthread_create(pthread_t *__restrict thread,
                              const pthread_attr_t *__restrict attributes, void *(*start)(void *),
                              void *__restrict argument) noexcept {
    if (nextThreadFails.exchange(false)) {
        return EAGAIN;
    }
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return real(thread, attributes, start, argument);
}

namespace {

const QString NoAnswer = QStringLiteral("The printing service does not answer.");
const QString MayStillPrint = QStringLiteral(
    "The printing service does not answer. The report may still be printed when it does.");
const QString NotPrinted =
    QStringLiteral("The printing service does not answer. The report was not printed.");

// The window's wait for the printing service, in the tests that stall the service: short, so
// that the tests are quick, and long enough for a print to end well within it.
constexpr std::chrono::milliseconds ShortWait{400};

// The main window's print session, as the tests set it.
std::chrono::milliseconds PrintServiceWait() {
    return PrintSessionSeam::Wait(Windows().Form1->Printing());
}
void SetPrintServiceWait(std::chrono::milliseconds wait) {
    PrintSessionSeam::SetWait(Windows().Form1->Printing(), wait);
}
void SetCupsLibraryName(const std::string &file) {
    PrintSessionSeam::SetCupsLibrary(Windows().Form1->Printing(), file);
}
// Ends the window's printing as the program's end does.
void FinishPrinting() {
    Windows().Form1->Printing().Finish();
}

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
const QString SaveAsPdf = QStringLiteral("Save as PDF\u2026");

QString PdfText(const QString &pdf) {
    return Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).output;
}

// Answers what a press of "&Print" without a printer brings up as a user who wants the report
// in a file: "Save as PDF…" in the error box, then in the file dialog the path typed in and
// Save, or Cancel where there is no path, and OK in any box after it. Records each message box
// and the file that the dialog proposed.
class SaveDriver {
public:
    struct Box {
        QString text;
        QStringList buttons;
        QString defaultButton;
    };

    explicit SaveDriver(QString path) : path_(std::move(path)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }

    // Whether the press has ended: its box answered, and the dialog too if the box offered it.
    bool Finished() const {
        return !boxes.isEmpty() && (dialogSeen_ || !offered_) &&
               QApplication::activeModalWidget() == nullptr &&
               QApplication::overrideCursor() == nullptr;
    }
    QString Said() const { return Texts(boxes); }
    static QString Texts(const QList<Box> &boxes) {
        QStringList texts;
        for (const Box &box : boxes) {
            texts.append(box.text);
        }
        return texts.join(QStringLiteral(" | "));
    }

    QList<Box> boxes;
    QString proposed;

private:
    void Poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The same report printed before, or a file of the name there: another copy, and
            // the file replaced, is what the user asks for.
            if (QAbstractButton *yes = box->button(QMessageBox::Yes); yes != nullptr) {
                QTest::mouseClick(yes, Qt::LeftButton);
                return;
            }
            Box seen{box->text(), {}, {}};
            QAbstractButton *save = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                seen.buttons.append(button->text());
                save = button->text() == SaveAsPdf ? button : save;
            }
            if (box->defaultButton() != nullptr) {
                seen.defaultButton = box->defaultButton()->text();
            }
            boxes.append(seen);
            if (save != nullptr && boxes.size() == 1) {
                offered_ = true;
                QTest::mouseClick(save, Qt::LeftButton);
            } else {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialogSeen_ = true;
            proposed = dialog->selectedFiles().value(0);
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (buttons == nullptr || name == nullptr) {
                dialog->reject();
                return;
            }
            if (path_.isEmpty()) {
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                return;
            }
            name->setText(path_);
            // Clicked once this look is over: the dialog may ask whether to replace a file, in
            // a box of its own that the next look answers.
            QPointer<QPushButton> save = buttons->button(QDialogButtonBox::Save);
            QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
        }
    }

    const QString path_;
    QTimer timer_;
    bool offered_ = false;
    bool dialogSeen_ = false;
};

// Records the text of every notification that the program shows for a screen reader.
class AnnouncementsSeen : public QObject {
public:
    explicit AnnouncementsSeen(QStringList &told) : told_(told) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && qobject_cast<Announcer *>(watched) != nullptr) {
            told_.append(static_cast<QWidget *>(watched)->accessibleName());
        }
        return false;
    }

private:
    QStringList &told_;
};

// Answers every message box with the given button, and records what each one said.
class Answerer {
public:
    explicit Answerer(QMessageBox::StandardButton answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }
    QList<ModalCatcher::Seen> seen;

private:
    void Poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || answered_.contains(box)) {
            return;
        }
        answered_.append(box);
        ModalCatcher::Seen s;
        s.caption = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        for (const QAbstractButton *button : box->buttons()) {
            s.buttons.append(button->text());
        }
        if (box->defaultButton() != nullptr) {
            s.defaultButton = box->defaultButton()->text();
        }
        seen.append(s);
        QAbstractButton *button = box->button(answer_);
        if (button == nullptr) {
            button = box->button(QMessageBox::Ok);
        }
        if (button != nullptr) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            box->reject();
        }
    }

    const QMessageBox::StandardButton answer_;
    QTimer timer_;
    QList<QPointer<QMessageBox>> answered_;
};

// Counts the timer events that the program's objects get, whoever's timers they are.
class TimerEvents : public QObject {
public:
    TimerEvents() { qApp->installEventFilter(this); }
    TimerEvents(const TimerEvents &) = delete;
    TimerEvents &operator=(const TimerEvents &) = delete;
    ~TimerEvents() override { qApp->removeEventFilter(this); }
    // How many come in the next `ms` milliseconds, the event loop running.
    int Over(int ms) const {
        const int before = count_;
        QTest::qWait(ms);
        return count_ - before;
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Timer) {
            ++count_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};

// A file system of the test's own, of a few kilobytes, mounted on a folder while it lives:
// a tmpfs, which only a process allowed to mount file systems (root, mostly) can make.
class SmallFileSystem {
public:
    SmallFileSystem(QString folder, qint64 bytes, bool readOnly) : folder_(std::move(folder)) {
        const QByteArray where = QFile::encodeName(folder_);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", where.constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                    options.constData()) == 0) {
            mounted_ = true;
        } else {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Bytes that a file may still take.
    qint64 Free() const {
        struct statvfs stats {};
        return ::statvfs(QFile::encodeName(folder_).constData(), &stats) == 0
                   ? static_cast<qint64>(stats.f_bavail) * static_cast<qint64>(stats.f_frsize)
                   : -1;
    }
    // Mounts it read-only from now on, with what was written in it.
    bool MakeReadOnly() {
        return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    const QString folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace

class TestPrint : public QObject {
    Q_OBJECT
public:
    explicit TestPrint(const QString &folder)
        : scheduler_(folder), proxy_(folder + QStringLiteral("/proxy.sock"), scheduler_.socket()),
          documents_(folder + QStringLiteral("/home/Documents")) {}

private Q_SLOTS:
    void initTestCase() {
        if (Find(QStringLiteral("cupsd")).isEmpty()) {
            QSKIP("cupsd is not installed (Debian package cups-daemon): the report cannot be "
                  "printed through a real queue here");
        }
        QVERIFY2(!Find(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext is missing (Debian package poppler-utils)");
        const QString started = scheduler_.StartWithDefaultQueue();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        // The program reaches the scheduler through the proxy, which can stall it.
        QVERIFY2(proxy_.Listen(), qPrintable(proxy_.socket()));
        QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), proxy_.socket());

        // The requests of one print, as the proxy counts them.
        init();
        proxy_.StallAt(0, StallingProxy::Stall::BeforeRequest);
        PrintOnce(0);
        Settle();
        cleanup();
        path_ = proxy_.operations();
        qInfo("One print asks: %s", qPrintable(path_.join(QStringLiteral(", "))));
        // The job goes once, after the printer is found; then the printer's state is read
        // once more, should the printer have been stopped meanwhile.
        QVERIFY2(path_.count(QStringLiteral("Print-Job")) == 1 && JobRequest() > 2 &&
                     path_.size() == JobRequest() + 1 &&
                     path_.last() == QStringLiteral("Get-Printer-Attributes"),
                 qPrintable(path_.join(QStringLiteral(", "))));
    }

    void init() {
        InitDesignState(State().Design);
        CreateWindows();
        Windows().Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Windows().Form1));
    }
    // A press still under way would go with its window while its worker goes on; the next test's
    // first press of the same report would then wait for it and, once it printed, rightly print
    // nothing more and show no box. Each test's presses end before its window goes.
    void cleanup() {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                 static_cast<int>(PrintServiceWait().count()) + 5000);
        DestroyWindows();
    }
    void cleanupTestCase() { scheduler_.Stop(); }

    void print_button_sends_the_report_as_one_job_to_the_default_printer() {
        // The report's heading is whatever caption the window has when "&Print" is pressed.
        Windows().Form1->setWindowTitle(QStringLiteral("Mixer drive \u00B7 stage two"));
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
        // with β, ° and · as themselves.
        const Outcome text =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(text.code, 0);
        QStringList printed;
        for (const QString &line : text.output.split(QLatin1Char('\n'))) {
            if (!line.simplified().isEmpty()) {
                printed.append(line.simplified());
            }
        }
        QStringList expected = {
            QStringLiteral("Mixer drive \u00B7 stage two"),
            QStringLiteral("Inputs to Preliminary Estimation :"),
            QStringLiteral("Gearing Type Cylindrical"),
            QStringLiteral("Pinion teeth number z1 20"),
            QStringLiteral("Wheel teeth number z2 40"),
            QStringLiteral("Helix angle \u03B2 0.000 [\u00B0]"),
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
        // The block of the standard modules follows the estimate's lines.
        for (const std::string &line : ModuleChoiceReport(State().Design, {})) {
            expected.append(QString::fromStdString(line).simplified());
        }
        QCOMPARE(printed, expected);

        // The caption and the headings keep their tabs as tab stops at equal distances from the
        // left edge: the caption one stop right of the labels (four tabs against three), the
        // headings one more.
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
    }

    // Every kind of design prints its inputs and its results each as a table whose columns
    // line up, and word for word as the report has it; a value too long for the page goes on
    // in its column on the lines below, clear of its unit.
    void every_kind_of_report_prints_its_blocks_in_columns_word_for_word() {
        struct Kind {
            const char *name;
            std::function<void()> set;
            bool runsOn; // a row goes on to the next line
        };
        const Kind kinds[] = {
            {"cylindrical, KHbeta computed", [] {}, false},
            {"helical, KHbeta given",
             [] {
                 SetHelixAngle(State().Design, 15);
                 State().Design.KHbetaGiven = true;
                 State().Design.KHbeta = 1.25;
             },
             false},
            {"bevel at the back cone", [] { ChooseBevel(State().Design); }, false},
            {"bevel at the midst of the width, KHbeta given",
             [] {
                 ChooseBevel(State().Design);
                 ChooseMidstOfWidth(State().Design);
                 State().Design.KHbetaGiven = true;
                 State().Design.KHbeta = 1.4;
             },
             false},
            {"rack with torque", [] { ChooseRack(State().Design); }, false},
            {"rack with force",
             [] {
                 ChooseRack(State().Design);
                 ChooseForce(State().Design);
                 State().Design.F2 = 12500;
             },
             false},
            // A value wider than the others widens its column.
            {"torque of 1e12", [] { State().Design.T1 = 1e12; }, false},
            // The torque, 301 digits, and the results, a hundred, print in their exponent form,
            // within their columns.
            {"torque of 1e300", [] { State().Design.T1 = 1e300; }, false},
        };
        ModalCatcher catcher;
        for (const Kind &kind : kinds) {
            InitDesignState(State().Design);
            QVERIFY(MainWindowSeam::Guarded([&kind] {
                kind.set();
                Recalculate(State().Design);
            }));
            const Report report =
                ReportRows(State().Design, Windows().Form1->windowTitle().toStdString());
            const qsizetype before = scheduler_.CapturedJobs().size();
            PressPrint();
            QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before + 1, 30000);
            // The press has ended once the window knows that the job is printed.
            QTRY_VERIFY(QApplication::overrideCursor() == nullptr);
            const PrintedColumns columns =
                CheckColumns(scheduler_.JobFile(scheduler_.CapturedJobs().last(), "pdf"), report);
            qInfo("%s: %s%d rows run on", kind.name, qPrintable(columns.measured),
                  columns.runningOn);
            QVERIFY2(columns.wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                                  QLatin1String(kind.name), columns.wrong)));
            QVERIFY2((columns.runningOn > 0) == kind.runsOn, kind.name);
        }
        QCOMPARE(catcher.count(), 0);
    }

    // The report keeps to the margins of the printer's A4 page, as Qt's print engine laid it
    // out: those that the printer's description gives, or 10 points where it gives none.
    void the_report_keeps_to_the_margins_of_the_printers_page() {
        QCOMPARE(scheduler_.AddQueue(QStringLiteral("margins"), QStringLiteral("margins.ppd")),
                 QString());
        const auto remove = qScopeGuard([this] {
            qunsetenv("PRINTER");
            scheduler_.Tool(QStringLiteral("lpadmin"),
                            {QStringLiteral("-x"), QStringLiteral("margins")});
        });
        // queue | left and top margins in points
        const QList<std::tuple<QString, double, double>> queues = {
            {QStringLiteral("capture"), 10, 10},
            {QStringLiteral("margins"), 72, 36},
        };
        QList<std::pair<double, double>> corners;
        for (const auto &[queue, left, top] : queues) {
            // A caption short enough not to run on to a second line within the margins, and
            // a report of its own for each queue.
            Windows().Form1->setWindowTitle(QStringLiteral("Margins of ") + queue);
            qputenv("PRINTER", queue.toUtf8());
            PrintOnce(scheduler_.CapturedJobs().size());
            const QString pdf = scheduler_.JobFile(scheduler_.CapturedJobs().last(), "pdf");
            const Outcome info = Run(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY2(info.output.contains(QStringLiteral("595 x 842 pts (A4)")),
                     qPrintable(info.output));
            const auto label = FindWord(PdfWords(pdf), QStringLiteral("Gearing"));
            QVERIFY(label);
            // Where the page would begin with no margins.
            corners.append({label->x - left, label->y - top});
        }
        QVERIFY2(qAbs(corners[0].first - corners[1].first) < 0.5 &&
                     qAbs(corners[0].second - corners[1].second) < 0.5,
                 qPrintable(QStringLiteral("(%1, %2) and (%3, %4)")
                                .arg(corners[0].first)
                                .arg(corners[0].second)
                                .arg(corners[1].first)
                                .arg(corners[1].second)));
    }

    void results_of_a_failed_pass_are_not_printed_until_a_pass_finishes() {
        ModalCatcher catcher;
        const QList<int> before = scheduler_.CapturedJobs();
        // A torque the field accepts, but whose load overflows: the pass stops half way.
        QVERIFY(!MainWindowSeam::Guarded([] {
            State().Design.T1 = 1e308 * 1.7;
            Recalculate(State().Design);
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
            State().Design.T1 = 500;
            Recalculate(State().Design);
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
            ReportLines(State().Design, Windows().Form1->windowTitle().toStdString());
        const QList<int> before = scheduler_.CapturedJobs();
        scheduler_.Stop();
        proxy_.Close();
        QElapsedTimer clock;
        clock.start();
        QString text;
        PrintForOneBox(text, true);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Nobody listens: that is known at once, and is not taken for a service that hangs.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(text.startsWith(QStringLiteral("The printing service (CUPS) is not running or "
                                                "cannot be reached at ") +
                                 proxy_.socket()),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));
        QVERIFY(Windows().Form1->isVisible());
        QCOMPARE(ReportLines(State().Design, Windows().Form1->windowTitle().toStdString()), report);

        const QString started = scheduler_.Start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        QVERIFY(proxy_.Listen());
        PrintOnce(before.size());
    }

    // What the client library takes from the environment: the default printer from LPDEST,
    // else PRINTER, and the service's address from CUPS_SERVER. The box names what was asked
    // for, as it was given. A printer named that is not there may be a typing error to mend; a
    // service that cannot be reached leaves no printer, and the report may go to a file.
    void settings_that_name_no_usable_printer_are_named_in_the_box_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offersPdf");
        QTest::newRow("PRINTER names no queue")
            << QStringList{QStringLiteral("PRINTER=nowhere")}
            << QStringLiteral("The printer \"nowhere\", named as the default by PRINTER, does "
                              "not exist.")
            << false;
        QTest::newRow("LPDEST names no queue")
            << QStringList{QStringLiteral("LPDEST=nowhere")}
            << QStringLiteral("The printer \"nowhere\", named as the default by LPDEST, does "
                              "not exist.")
            << false;
        QTest::newRow("LPDEST before PRINTER")
            << QStringList{QStringLiteral("LPDEST=gone"), QStringLiteral("PRINTER=capture")}
            << QStringLiteral("The printer \"gone\", named as the default by LPDEST, does not "
                              "exist.")
            << false;
        QTest::newRow("a server with its port")
            << QStringList{QStringLiteral("CUPS_SERVER=localhost:1")}
            << QStringLiteral("The printing service (CUPS) is not running or cannot be reached "
                              "at localhost:1.")
            << true;
    }
    void settings_that_name_no_usable_printer_are_named_in_the_box() {
        QFETCH(QStringList, settings);
        QFETCH(QString, text);
        QFETCH(bool, offersPdf);
        QList<std::pair<QByteArray, std::optional<QByteArray>>> previous;
        for (const QString &setting : settings) {
            const QByteArray name = setting.section(QLatin1Char('='), 0, 0).toUtf8();
            previous.append({name, qEnvironmentVariableIsSet(name.constData())
                                       ? std::optional(qgetenv(name.constData()))
                                       : std::nullopt});
            qputenv(name.constData(), setting.section(QLatin1Char('='), 1).toUtf8());
        }
        const auto restore = qScopeGuard([previous] {
            for (const auto &[name, value] : previous) {
                if (value) {
                    qputenv(name.constData(), *value);
                } else {
                    qunsetenv(name.constData());
                }
            }
        });
        QString said;
        PrintForOneBox(said, offersPdf);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(said, text);
    }

    void without_a_default_printer_print_says_so_and_works_again_when_one_is_set() {
        const QList<int> before = scheduler_.CapturedJobs();
        QCOMPARE(scheduler_.Queue(QStringLiteral("lpadmin"), {QStringLiteral("-x")}), QString());
        auto restore = qScopeGuard([this] { scheduler_.AddDefaultQueue(); });
        QString text;
        PrintForOneBox(text, true);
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

    // With no printer to print on, the box offers to save the report as a PDF file instead, in
    // the desktop's file dialog: the file holds the pages the printer would have had, word for
    // word, titled and with its fonts embedded. A file that cannot be written is named in one
    // more box with the reason; a dialog cancelled writes nothing and says nothing.
    void without_a_printer_the_report_can_be_saved_as_pdf_instead() {
        PrintOnce(scheduler_.CapturedJobs().size());
        const QString job = scheduler_.JobFile(scheduler_.CapturedJobs().last(), "pdf");
        const QString printed = PdfText(job);
        QVERIFY(printed.contains(QStringLiteral("Inputs to Preliminary Estimation")));
        const QList<Word> printedWords = PdfWords(job);

        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString folder = files.path();
        // A folder that its user may not write to. Root may write to any folder of its own
        // but one on a file system mounted read-only, where it may mount one; elsewhere a
        // folder under a plain file, which cannot be there at all.
        QString closed = folder + QStringLiteral("/closed");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("closed")));
        QVERIFY(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
        const auto reopen = qScopeGuard([closed] {
            QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        std::optional<SmallFileSystem> readOnly;
        if (geteuid() == 0) {
            readOnly.emplace(closed, 16 * 1024, true);
            if (!readOnly->mounted()) {
                qInfo("No file system can be mounted read-only here (%s): the folder that "
                      "cannot be written is one under a plain file",
                      qPrintable(readOnly->why()));
                readOnly.reset();
                QFile plain(folder + QStringLiteral("/plain"));
                QVERIFY(plain.open(QIODevice::WriteOnly));
                closed = plain.fileName();
            }
        }
        const QStringList missing = {QStringLiteral("No such file or directory")};
        const QStringList denied = {QStringLiteral("Permission denied"),
                                    QStringLiteral("Read-only file system"),
                                    QStringLiteral("Not a directory")};
        enum class Cause { NoScheduler, NoDefaultPrinter, NoClientLibrary };
        enum class End { Saved, NotSaved, Cancelled };
        struct Case {
            const char *name;
            Cause cause;
            End end;
            QString path;        // typed into the dialog
            QStringList reasons; // one of which the box gives when the file is not saved
        };
        // clang-format off
        const Case cases[] = {
            {"no scheduler", Cause::NoScheduler, End::Saved,
             folder + QStringLiteral("/Gear pair.pdf"), {}},
            {"no default printer", Cause::NoDefaultPrinter, End::Saved,
             folder + QStringLiteral("/a.pdf"), {}},
            {"no client library, into a folder that is not there", Cause::NoClientLibrary,
             End::NotSaved, folder + QStringLiteral("/missing/a.pdf"), missing},
            {"no scheduler, into a folder that cannot be written", Cause::NoScheduler,
             End::NotSaved, closed + QStringLiteral("/a.pdf"), denied},
            {"no default printer, the dialog cancelled", Cause::NoDefaultPrinter, End::Cancelled,
             folder + QStringLiteral("/b.pdf"), {}},
        };
        // clang-format on
        for (const Case &c : cases) {
            const QString name = QString::fromLatin1(c.name);
            QString box;
            switch (c.cause) {
            case Cause::NoScheduler:
                qputenv("CUPS_SERVER", QFile::encodeName(folder + QStringLiteral("/none.sock")));
                box = QStringLiteral("The printing service (CUPS) is not running or cannot be "
                                     "reached at %1/none.sock.")
                          .arg(folder);
                break;
            case Cause::NoDefaultPrinter:
                QCOMPARE(scheduler_.Queue(QStringLiteral("lpadmin"), {QStringLiteral("-x")}),
                         QString());
                box = QStringLiteral(
                    "No default printer is set up. Printing needs a default printer (CUPS).");
                break;
            case Cause::NoClientLibrary:
                SetCupsLibraryName("libcups-not-installed.so.2");
                box = QStringLiteral("Printing needs CUPS (libcups2), which could not be loaded: "
                                     "libcups-not-installed.so.2: cannot open shared object "
                                     "file: No such file or directory.");
                break;
            }
            const auto undo = qScopeGuard([this, &c] {
                qputenv("CUPS_SERVER", QFile::encodeName(proxy_.socket()));
                SetCupsLibraryName("libcups.so.2");
                if (c.cause == Cause::NoDefaultPrinter) {
                    QCOMPARE(scheduler_.AddDefaultQueue(), QString());
                }
            });
            const QStringList before = QDir(folder).entryList(QDir::Files);
            SaveDriver driver(c.end == End::Cancelled ? QString() : c.path);
            PressPrint();
            QTRY_VERIFY_WITH_TIMEOUT(driver.Finished(), 10000);
            QTest::qWait(100); // a box more would show up in this time
            const QString seen = name + QStringLiteral(": ") + driver.Said();
            QVERIFY2(driver.boxes.size() == (c.end == End::NotSaved ? 2 : 1), qPrintable(seen));
            QCOMPARE(driver.boxes[0].text, box);
            QStringList buttons = driver.boxes[0].buttons;
            buttons.sort();
            QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), SaveAsPdf}));
            QCOMPARE(driver.boxes[0].defaultButton, QStringLiteral("OK"));
            QCOMPARE(driver.proposed,
                     documents_ + QStringLiteral("/Preliminary Estimation of the Module.pdf"));
            switch (c.end) {
            case End::Saved: {
                QVERIFY2(QFileInfo::exists(c.path), qPrintable(seen));
                QCOMPARE(PdfText(c.path), printed);
                // The same pages: every word where the printer had it.
                const QList<Word> words = PdfWords(c.path);
                QCOMPARE(words.size(), printedWords.size());
                for (qsizetype i = 0; i < words.size(); ++i) {
                    QVERIFY2(words[i].text == printedWords[i].text &&
                                 qAbs(words[i].x - printedWords[i].x) < 0.01 &&
                                 qAbs(words[i].y - printedWords[i].y) < 0.01,
                             qPrintable(words[i].text));
                }
                const Outcome info = Run(QStringLiteral("pdfinfo"), {c.path});
                QVERIFY2(info.output.contains(QRegularExpression(
                             QStringLiteral("Title:\\s+Preliminary Estimation of the Module\\n"))),
                         qPrintable(info.output));
                // Every font embedded: the last but one column of each font's row.
                const Outcome fonts = Run(QStringLiteral("pdffonts"), {c.path});
                const QStringList rows = fonts.output.trimmed().split(QLatin1Char('\n')).mid(2);
                QVERIFY2(!rows.isEmpty(), qPrintable(fonts.output + fonts.errors));
                for (const QString &row : rows) {
                    const QStringList columns = row.simplified().split(QLatin1Char(' '));
                    QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == u"yes"_qs,
                             qPrintable(fonts.output));
                }
                break;
            }
            case End::NotSaved: {
                const QString start =
                    QStringLiteral("The report could not be saved as \"%1\": ").arg(c.path);
                const QString said = driver.boxes[1].text;
                QVERIFY2(said.startsWith(start) &&
                             c.reasons.contains(said.mid(start.size()).chopped(1)) &&
                             said.endsWith(QLatin1Char('.')),
                         qPrintable(seen));
                QCOMPARE(driver.boxes[1].buttons, QStringList{QStringLiteral("OK")});
                QVERIFY(!QFileInfo::exists(c.path));
                break;
            }
            case End::Cancelled:
                break;
            }
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(),
                     before.size() + (c.end == End::Saved ? 1 : 0));
        }
    }

    // Saved onto a file system with room for 4 kB, a tiny tmpfs where one can be mounted, the
    // report does not fit: the box says why, and a file of the name that was there stays as it
    // was; nothing else is left in the folder. Where no file system can be mounted, a limit of
    // the size of the process's files stands in for the full one.
    void saving_onto_a_full_file_system_keeps_what_was_there_and_says_why_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("no file there") << false;
        QTest::newRow("a file there") << true;
    }
    void saving_onto_a_full_file_system_keeps_what_was_there_and_says_why() {
        QFETCH(bool, existing);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString folder = files.path() + QStringLiteral("/small");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/Gear pair.pdf");
        const QByteArray old = "OLD CONTENT\n";
        std::optional<SmallFileSystem> small(std::in_place, folder, 16 * 1024, false);
        rlimit previous{};
        bool limited = false;
        const auto unlimit = qScopeGuard([&previous, &limited] {
            if (limited) {
                setrlimit(RLIMIT_FSIZE, &previous);
                signal(SIGXFSZ, SIG_DFL);
            }
        });
        if (!small->mounted()) {
            qInfo("No file system can be mounted here (%s): a limit of 4 kB to the size of "
                  "files stands in for a full one",
                  qPrintable(small->why()));
            small.reset();
        }
        if (existing) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        QString reason;
        if (small) {
            QFile filler(folder + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const qint64 room = small->Free() - 4096;
            QVERIFY(room >= 0);
            QCOMPARE(filler.write(QByteArray(room, 'x')), room);
            filler.close();
            QCOMPARE(small->Free(), 4096);
            reason = QStringLiteral("No space left on device");
        } else {
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit four{4096, previous.rlim_max};
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &four), 0);
            limited = true;
            reason = QStringLiteral("File too large");
        }
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QList<SaveDriver::Box> boxes = SaveWithoutPrinter(target);
        const QString said = SaveDriver::Texts(boxes);
        QVERIFY2(boxes.size() == 2, qPrintable(said));
        QCOMPARE(
            boxes[1].text,
            QStringLiteral("The report could not be saved as \"%1\": %2.").arg(target, reason));
        QCOMPARE(boxes[1].buttons, QStringList{QStringLiteral("OK")});
        if (existing) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        } else {
            QVERIFY(!QFileInfo::exists(target));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }

    // The name typed into the file dialog is the file's name, quotes and all; a name without
    // an extension gets ".pdf". A reader is told where the report went.
    void a_name_is_saved_as_typed_with_pdf_added_where_it_has_no_extension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("quotes") << QStringLiteral("a \"q\" b.pdf")
                                << QStringLiteral("a \"q\" b.pdf");
        QTest::newRow("quotes, no extension")
            << QStringLiteral("a \"q\" b") << QStringLiteral("a \"q\" b.pdf");
        QTest::newRow("no extension")
            << QStringLiteral("Gear pair") << QStringLiteral("Gear pair.pdf");
        QTest::newRow("upper-case extension")
            << QStringLiteral("Gear pair.PDF") << QStringLiteral("Gear pair.PDF");
    }
    void a_name_is_saved_as_typed_with_pdf_added_where_it_has_no_extension() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString folder = files.path();
        MainWindowSeam::ReaderListens(true);
        const auto deaf = qScopeGuard([] { MainWindowSeam::ReaderListens(false); });
        QStringList told;
        AnnouncementsSeen announcements(told);
        const QList<SaveDriver::Box> boxes = SaveWithoutPrinter(folder + QLatin1Char('/') + typed);
        QVERIFY2(boxes.size() == 1, qPrintable(SaveDriver::Texts(boxes)));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{saved});
        const QString path = folder + QLatin1Char('/') + saved;
        QVERIFY(PdfText(path).contains(QStringLiteral("Inputs to Preliminary Estimation")));
        QTRY_COMPARE(told, QStringList{QStringLiteral("Report saved as ") + path});
    }

    // A file there that may not be written: the box names it once, with one reason, and the
    // file stays as it was.
    void a_file_that_cannot_be_written_is_named_once_with_its_reason() {
        QTemporaryDir files;
        QVERIFY(files.isValid());
        const QString folder = files.path() + QStringLiteral("/kept");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/a.pdf");
        const QByteArray old = "OLD CONTENT\n";
        std::optional<SmallFileSystem> readOnly;
        if (geteuid() == 0) {
            // Root may write any file but one on a file system mounted read-only.
            readOnly.emplace(folder, 64 * 1024, false);
            if (!readOnly->mounted()) {
                QSKIP(qPrintable(QStringLiteral("root may write any file here, and no file system "
                                                "can be mounted read-only (%1)")
                                     .arg(readOnly->why())));
            }
        }
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        QString reason;
        if (readOnly) {
            QVERIFY(readOnly->MakeReadOnly());
            reason = QStringLiteral("Read-only file system");
        } else {
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
            reason = QStringLiteral("Permission denied");
        }
        const QList<SaveDriver::Box> boxes = SaveWithoutPrinter(target);
        QVERIFY2(boxes.size() == 2, qPrintable(SaveDriver::Texts(boxes)));
        QCOMPARE(
            boxes[1].text,
            QStringLiteral("The report could not be saved as \"%1\": %2.").arg(target, reason));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }

    // A printer's or a server's name too long for a box is shortened in its middle: its start
    // and its end are shown, with "…" between.
    void long_names_are_shortened_in_the_middle_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("offersPdf");
        const QString printer = QString(2500, QLatin1Char('p')) + QString(2500, QLatin1Char('q'));
        QTest::newRow("PRINTER of 5000 characters")
            << QByteArray("PRINTER") << printer << QStringLiteral("The printer \"")
            << QStringLiteral("\", named as the default by PRINTER, does not exist.") << false;
        const QString server = QStringLiteral("/run/") + QString(4980, QLatin1Char('s')) +
                               QStringLiteral("/cups.sock");
        QTest::newRow("CUPS_SERVER of 5000 characters")
            << QByteArray("CUPS_SERVER") << server
            << QStringLiteral("The printing service (CUPS) is not running or cannot be reached "
                              "at ")
            << QStringLiteral(".") << true;
        const QString path =
            QStringLiteral("/var/run/printing/service/of/the/workshop/on/the/"
                           "second/floor/by/the/stairs/next/to/the/door/cups.sock");
        QTest::newRow("a server path of 97 characters")
            << QByteArray("CUPS_SERVER") << path
            << QStringLiteral("The printing service (CUPS) is not running or cannot be reached "
                              "at ")
            << QStringLiteral(".") << true;
    }
    void long_names_are_shortened_in_the_middle() {
        QFETCH(QByteArray, variable);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, offersPdf);
        const QByteArray previous = qgetenv(variable.constData());
        const bool wasSet = qEnvironmentVariableIsSet(variable.constData());
        qputenv(variable.constData(), name.toUtf8());
        const auto restore = qScopeGuard([variable, previous, wasSet] {
            if (wasSet) {
                qputenv(variable.constData(), previous);
            } else {
                qunsetenv(variable.constData());
            }
        });
        QString said;
        PrintForOneBox(said, offersPdf);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(said.startsWith(start) && said.endsWith(end), qPrintable(said));
        const QString shown = said.mid(start.size(), said.size() - start.size() - end.size());
        QVERIFY2(shown.size() <= 80 && shown.contains(QChar(0x2026)) &&
                     name.startsWith(shown.section(QChar(0x2026), 0, 0)) &&
                     name.endsWith(shown.section(QChar(0x2026), 1)) &&
                     shown.section(QChar(0x2026), 1).size() >= 20,
                 qPrintable(shown));
    }

    // PRINTER set to nothing names no printer: the default one prints.
    void an_empty_printer_setting_counts_as_unset() {
        qputenv("PRINTER", "");
        const auto restore = qScopeGuard([] { qunsetenv("PRINTER"); });
        PrintOnce(scheduler_.CapturedJobs().size());
    }

    // A scheduler that takes the connection but never answers: the window goes on, says so
    // after the bounded wait, and the job it gave up on never comes out.
    void service_that_does_not_answer_leaves_the_window_working_and_prints_nothing_later() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        constexpr int wait = 1000;
        SetPrintServiceWait(std::chrono::milliseconds(wait));
        const QList<int> before = scheduler_.CapturedJobs();
        scheduler_.Pause();
        auto resume = qScopeGuard([this] { scheduler_.Resume(); });

        int ticks = 0;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&ticks] { ++ticks; });
        ticker.start();
        ModalCatcher catcher;
        // The second press comes while the service still hangs.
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
            // Nothing of the job was with the service: the box offers the report as a file.
            QStringList buttons = catcher.seen.last().buttons;
            buttons.sort();
            QCOMPARE(buttons, (QStringList{QStringLiteral("OK"), SaveAsPdf}));
            QCOMPARE(catcher.seen.last().icon, QMessageBox::Critical);
            QCOMPARE(catcher.seen.last().caption, TForm1::ApplicationTitle());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
        QTest::qWait(200); // a third box would show up in this time
        QCOMPARE(catcher.count(), 2);

        resume.dismiss();
        scheduler_.Resume();
        // What the two presses asked reaches the service now; neither prints.
        Settle();
        QTest::qWait(500);
        QCOMPARE(scheduler_.CapturedJobs(), before);
        QCOMPARE(scheduler_.OpenJobs(), QString());
        QCOMPARE(catcher.count(), 2);
        PrintOnce(before.size());
    }

    // While a print waits for a service that does not answer, printing does not wake the
    // program: the window hears of the print when the worker moves on or the wait ends, and
    // looks at nothing in between. The window idle and the window waiting get as many timer
    // events in the same time, give or take a few.
    void a_print_waiting_for_the_service_does_not_wake_the_program() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(std::chrono::milliseconds(2000));
        scheduler_.Pause();
        auto resume = qScopeGuard([this] { scheduler_.Resume(); });
        const TimerEvents timers;
        const int idle = timers.Over(600);
        PressPrint();
        QVERIFY(QApplication::overrideCursor() != nullptr);
        const int waiting = timers.Over(600);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        qInfo("timer events in 600 ms: %d idle, %d while the print waits", idle, waiting);
        QVERIFY2(waiting <= idle + 3,
                 qPrintable(QStringLiteral("%1 idle, %2 waiting").arg(idle).arg(waiting)));
        ModalCatcher catcher;
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), 1, 5000);
        QCOMPARE(catcher.seen.last().text, NoAnswer);
        resume.dismiss();
        scheduler_.Resume();
        Settle();
    }

    // Wherever the wait ends in an attempt (while the printer is looked up, the page laid
    // out, the job sent or handed over), the window's word holds for every press.
    void only_the_jobs_the_window_did_not_give_up_on_come_out() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        QList<Press> presses;
        for (int wait = 0; wait <= 40; ++wait) {
            SetPrintServiceWait(std::chrono::milliseconds(wait));
            presses.append({QStringLiteral("Wait of %1 ms").arg(wait), {}});
            PressAs(presses.last());
        }
        Settle();
        CheckPresses(presses);
        QVERIFY(Count(presses, NoAnswer) > 0); // the wait of 0 ms at least is too short

        // With time enough, a press waits for the attempts before it to end, and prints.
        SetPrintServiceWait(previous);
        PrintOnce(scheduler_.CapturedJobs().size());
        QCOMPARE(scheduler_.OpenJobs(), QString());
    }

    // Stalls the printing service at each request of a print in turn, before the request
    // reaches it and, for the job itself, also once it has handled the job and before it
    // answers; and resumes it before the window's wait ends, soon after (while the window
    // still waits a little for a job just handed over) and long after. Whatever the moment,
    // every box tells the truth about its press.
    void every_press_prints_once_or_its_box_says_why_wherever_the_service_stalls() {
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(ShortWait);
        const int wait = static_cast<int>(ShortWait.count());
        // resumed | after how long, from the press (0: once the press has ended and as long
        // again has passed)
        const QList<std::pair<QString, int>> resumes = {
            {QStringLiteral("before the wait ends"), wait / 4},
            {QStringLiteral("soon after"), wait + wait / 10},
            {QStringLiteral("long after"), 0},
        };
        QList<Press> presses;
        for (const auto &[at, how] : Stalls()) {
            for (const auto &[when, resumeAfter] : resumes) {
                presses.append(
                    {QStringLiteral("Stalled %1, resumed %2").arg(StallName(at, how), when), {}});
                proxy_.StallAt(at, how);
                QTimer resume;
                resume.setSingleShot(true);
                QObject::connect(&resume, &QTimer::timeout, &resume, [this] { proxy_.Resume(); });
                if (resumeAfter > 0) {
                    resume.start(resumeAfter);
                }
                PressAs(presses.last());
                if (resumeAfter == 0) {
                    QTest::qWait(wait);
                    proxy_.Resume();
                }
                QTRY_VERIFY(!proxy_.stalled());
                Settle();
            }
        }
        CheckPresses(presses);
        qInfo("%lld presses: %d printed, %d said the service does not answer and printed "
              "nothing, %d said the report may still be printed",
              static_cast<long long>(presses.size()), Count(presses, QString()),
              Count(presses, NoAnswer), Count(presses, MayStillPrint));
        // Each of the three ends came up: the stall before the first request, resumed long
        // after, cannot print; resumed before the wait ends it prints; the job handled and
        // answered long after may have been printed.
        QVERIFY(Count(presses, QString()) > 0);
        QVERIFY(Count(presses, NoAnswer) > 0);
        QVERIFY(Count(presses, MayStillPrint) > 0);
    }

    // A press while the report of an earlier one may still be printed waits for that one:
    // the same report is not printed twice, another one is printed after it.
    void a_press_does_not_print_again_a_report_that_may_still_be_printed_data() {
        QTest::addColumn<bool>("same");
        QTest::newRow("the same report") << true;
        QTest::newRow("another report") << false;
    }
    void a_press_does_not_print_again_a_report_that_may_still_be_printed() {
        QFETCH(bool, same);
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(ShortWait);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Press first{QStringLiteral("First press, %1").arg(tag), {}};
        Press second{same ? first.heading : QStringLiteral("Second press, %1").arg(tag), {}};
        // The service has handled the job, and its answer waits.
        proxy_.StallAt(JobRequest(), StallingProxy::Stall::BeforeAnswer);
        PressAs(first);
        QCOMPARE(first.box, MayStillPrint);
        QTimer resume;
        resume.setSingleShot(true);
        QObject::connect(&resume, &QTimer::timeout, &proxy_, [this] { proxy_.Resume(); });
        resume.start(ShortWait / 4);
        PressAs(second);
        QCOMPARE(second.box, QString());
        Settle();
        const QStringList headings = scheduler_.Headings();
        QCOMPARE(headings.count(first.heading), 1);
        if (!same) {
            QCOMPARE(headings.count(second.heading), 1);
        }
    }

    // An answer of the printing service that is broken, or a connection that breaks, at each
    // request of a print: the box says what is known of it, never a text of success or of an
    // unrelated error, and offers the report as a file, since nothing was printed.
    void a_broken_answer_is_named_for_what_it_is_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("offersPdf");
        using Fault = StallingProxy::Fault;
        const QString invalid = QStringLiteral("The printing service gave no valid answer.");
        const QString broke = QStringLiteral("The connection to the printing service broke.");
        const QString getDefault = QStringLiteral("CUPS-Get-Default");
        const QString attributes = QStringLiteral("Get-Printer-Attributes");
        const QString job = QStringLiteral("Print-Job");
        const QString named = QStringLiteral("PRINTER=capture");
        // clang-format off
        const struct {
            const char *name;
            QString operation;
            Fault fault;
            bool offersPdf;
            QString text;
        } rows[] = {
            // A default printer is there: an answer that does not say so is no valid one.
            {"default printer, HTTP 500", getDefault, Fault::HttpError, true, invalid},
            {"default printer, internal error", getDefault, Fault::IppError, true, invalid},
            {"default printer, garbage", getDefault, Fault::Garbage, true, invalid},
            {"default printer, dropped", getDefault, Fault::Drop, true, broke},
            {"default printer, cut short", getDefault, Fault::TruncateAnswer, true, broke},
            {"printer attributes, HTTP 500", attributes, Fault::HttpError, true, invalid},
            {"printer attributes, internal error", attributes, Fault::IppError, true,
             QStringLiteral("The printing service (CUPS) reported an error: "
                            "server-error-internal-error.")},
            {"printer attributes, garbage", attributes, Fault::Garbage, true, invalid},
            {"printer attributes, dropped", attributes, Fault::Drop, true, broke},
            {"printer attributes, cut short", attributes, Fault::TruncateAnswer, true, broke},
            {"print job, dropped before its body", job, Fault::Drop, true, broke},
            // The printer is there and refused the job.
            {"print job, HTTP 500", job, Fault::HttpError, false,
             QStringLiteral("The printer \"capture\" did not take the print job: Internal Server "
                            "Error.")},
            // The scheduler ends between the printer's attributes and the job.
            {"scheduler killed before the print job", job, Fault::None, true, broke},
            // The printer named by PRINTER is there: the first request asks for it.
            {"printer named, HTTP 500", named, Fault::HttpError, true, invalid},
            {"printer named, internal error", named, Fault::IppError, true, invalid},
            {"printer named, garbage", named, Fault::Garbage, true, invalid},
            {"printer named, dropped", named, Fault::Drop, true, broke},
        };
        // clang-format on
        for (const auto &row : rows) {
            QTest::newRow(row.name)
                << row.operation << static_cast<int>(row.fault) << row.text << row.offersPdf;
        }
    }
    void a_broken_answer_is_named_for_what_it_is() {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(QString, text);
        QFETCH(bool, offersPdf);
        const bool named = operation.startsWith(QStringLiteral("PRINTER="));
        if (named) {
            qputenv("PRINTER", operation.section(QLatin1Char('='), 1).toUtf8());
        }
        const auto unname = qScopeGuard([] { qunsetenv("PRINTER"); });
        const int request = named ? 1 : static_cast<int>(path_.indexOf(operation)) + 1;
        QVERIFY2(request > 0, qPrintable(operation));
        const auto heal = qScopeGuard([this] {
            proxy_.FaultAt(0, StallingProxy::Fault::None);
            if (!scheduler_.Running()) {
                QCOMPARE(scheduler_.Start(), QString());
            }
        });
        if (static_cast<StallingProxy::Fault>(fault) == StallingProxy::Fault::None) {
            proxy_.StallAt(request, StallingProxy::Stall::BeforeRequest);
            // Once the job's request is held, the scheduler goes; then the request goes on.
            QTimer kill;
            QObject::connect(&kill, &QTimer::timeout, &kill, [this, &kill] {
                if (proxy_.stalled()) {
                    kill.stop();
                    scheduler_.Stop();
                    proxy_.Resume();
                }
            });
            kill.start(5);
            QString said;
            PrintForOneBox(said, offersPdf);
            if (QTest::currentTestFailed()) {
                return;
            }
            QCOMPARE(said, text);
            return;
        }
        proxy_.FaultAt(request, static_cast<StallingProxy::Fault>(fault));
        QString said;
        PrintForOneBox(said, offersPdf);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(said, text);
        Settle();
        QCOMPARE(scheduler_.OpenJobs(), QString());
    }

    // A queue stopped after the printer's attributes were read and before the job went: the
    // box says that the printer is stopped, and nothing of the job is left to come out when
    // the printer is started again.
    void a_queue_stopped_as_the_job_goes_says_so_and_keeps_nothing() {
        const QList<int> before = scheduler_.CapturedJobs();
        proxy_.StallAt(JobRequest(), StallingProxy::Stall::BeforeRequest);
        auto restore = qScopeGuard([this] {
            proxy_.Resume();
            scheduler_.Queue(QStringLiteral("cupsenable"));
        });
        QTimer stop;
        QObject::connect(&stop, &QTimer::timeout, &stop, [this, &stop] {
            if (proxy_.stalled()) {
                stop.stop();
                QCOMPARE(scheduler_.Queue(QStringLiteral("cupsdisable"),
                                          {QStringLiteral("-r"), QStringLiteral("Lid open")}),
                         QString());
                proxy_.Resume();
            }
        });
        stop.start(5);
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(text, QStringLiteral("The printer \"capture\" is stopped: Lid open."));
        QCOMPARE(scheduler_.OpenJobs(), QString());
        restore.dismiss();
        QCOMPARE(scheduler_.Queue(QStringLiteral("cupsenable")), QString());
        QTest::qWait(500); // a job kept would come out in this time
        QCOMPARE(scheduler_.CapturedJobs(), before);
        PrintOnce(before.size());
    }

    // A report that was printed, whether the window still waited for the service's answer or
    // not, is printed again by a press of the same report only when the user asks for another
    // copy: a question whose default is No.
    void a_report_printed_is_printed_again_only_when_asked_data() {
        QTest::addColumn<bool>("late");
        QTest::newRow("printed in time") << false;
        QTest::newRow("printed after the window gave up") << true;
    }
    void a_report_printed_is_printed_again_only_when_asked() {
        QFETCH(bool, late);
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(ShortWait);
        Press first{QStringLiteral("Printed %1").arg(QString::fromLatin1(QTest::currentDataTag())),
                    {}};
        if (late) {
            // The service has handled the job; its answer comes once the window gave up.
            proxy_.StallAt(JobRequest(), StallingProxy::Stall::BeforeAnswer);
            PressAs(first);
            QCOMPARE(first.box, MayStillPrint);
            proxy_.Resume();
        } else {
            PressAs(first);
            QCOMPARE(first.box, QString());
        }
        Settle();
        QCOMPARE(scheduler_.Headings().count(first.heading), 1);
        const QTime printed = QTime::currentTime();

        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            const qsizetype jobs = scheduler_.CapturedJobs().size();
            Answerer answerer(answer);
            PressPrint();
            QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                     static_cast<int>(PrintServiceWait().count()) + 5000);
            Settle();
            QTest::qWait(300); // a box or a job more would come in this time
            QCOMPARE(answerer.seen.size(), 1);
            const ModalCatcher::Seen &asked = answerer.seen[0];
            // Printed this minute, or the one before should the minute have just turned.
            QVERIFY2(asked.text == QStringLiteral("The report was printed at %1. Print it again?")
                                       .arg(printed.toString(QStringLiteral("hh:mm"))) ||
                         asked.text ==
                             QStringLiteral("The report was printed at %1. Print it again?")
                                 .arg(printed.addSecs(-60).toString(QStringLiteral("hh:mm"))),
                     qPrintable(asked.text));
            QCOMPARE(asked.caption, TForm1::ApplicationTitle());
            QCOMPARE(asked.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
            QCOMPARE(asked.defaultButton, QStringLiteral("&No"));
            QCOMPARE(scheduler_.CapturedJobs().size(), jobs + (answer == QMessageBox::Yes ? 1 : 0));
        }
        QCOMPARE(scheduler_.Headings().count(first.heading), 2);
    }

    // The job went whole and its answer broke: the report may have been printed, and the box
    // says what is known. A press of the same report prints it again only when the user asks
    // for another copy, knowing that the first may be out: a question whose default is No.
    void a_report_that_may_have_been_printed_is_printed_again_only_when_asked_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        const QString broke = QStringLiteral(
            "The connection to the printing service broke. The report may still be printed.");
        QTest::newRow("answer dropped")
            << static_cast<int>(StallingProxy::Fault::DropAnswer) << broke;
        QTest::newRow("answer cut short")
            << static_cast<int>(StallingProxy::Fault::TruncateAnswer) << broke;
    }
    void a_report_that_may_have_been_printed_is_printed_again_only_when_asked() {
        QFETCH(int, fault);
        QFETCH(QString, text);
        const auto heal = qScopeGuard([this] { proxy_.FaultAt(0, StallingProxy::Fault::None); });
        Press first{
            QStringLiteral("Maybe printed %1").arg(QString::fromLatin1(QTest::currentDataTag())),
            {}};
        proxy_.FaultAt(JobRequest(), static_cast<StallingProxy::Fault>(fault));
        PressAs(first);
        QCOMPARE(first.box, text);
        Settle();
        QCOMPARE(scheduler_.Headings().count(first.heading), 1);
        const QTime sent = QTime::currentTime();

        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            const qsizetype jobs = scheduler_.CapturedJobs().size();
            Answerer answerer(answer);
            PressPrint();
            QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                     static_cast<int>(PrintServiceWait().count()) + 5000);
            Settle();
            QTest::qWait(300); // a box or a job more would come in this time
            QCOMPARE(answerer.seen.size(), 1);
            const ModalCatcher::Seen &asked = answerer.seen[0];
            const auto question = [](const QTime &at) {
                return QStringLiteral("The report may have been printed at %1. Print it again?")
                    .arg(at.toString(QStringLiteral("hh:mm")));
            };
            // Sent this minute, or the one before should the minute have just turned.
            QVERIFY2(asked.text == question(sent) || asked.text == question(sent.addSecs(-60)),
                     qPrintable(asked.text));
            QCOMPARE(asked.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
            QCOMPARE(asked.defaultButton, QStringLiteral("&No"));
            QCOMPARE(scheduler_.CapturedJobs().size(), jobs + (answer == QMessageBox::Yes ? 1 : 0));
        }
        QCOMPARE(scheduler_.Headings().count(first.heading), 2);
    }

    // Nothing of a job goes to the service before its printer is found and read: a service that
    // does not answer then printed nothing, and the box offers the report as a file.
    void a_stall_before_the_job_offers_the_report_as_a_file_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("how");
        for (const QString &operation :
             {QStringLiteral("CUPS-Get-Default"), QStringLiteral("Get-Printer-Attributes")}) {
            for (const auto how :
                 {StallingProxy::Stall::BeforeRequest, StallingProxy::Stall::BeforeAnswer}) {
                QTest::newRow(
                    qPrintable(StallName(static_cast<int>(path_.indexOf(operation)) + 1, how)))
                    << operation << static_cast<int>(how);
            }
        }
    }
    void a_stall_before_the_job_offers_the_report_as_a_file() {
        QFETCH(QString, operation);
        QFETCH(int, how);
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(ShortWait);
        const auto resume = qScopeGuard([this] { proxy_.Resume(); });
        const QList<int> before = scheduler_.CapturedJobs();
        proxy_.StallAt(static_cast<int>(path_.indexOf(operation)) + 1,
                       static_cast<StallingProxy::Stall>(how));
        QString said;
        PrintForOneBox(said, true);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(said, NoAnswer);
        proxy_.Resume();
        Settle();
        QTest::qWait(300); // a job would come out in this time
        QCOMPARE(scheduler_.CapturedJobs(), before);
    }

    // While the box that refuses a field's text is open, the window takes no input, but an
    // accessibility client may still press any of its buttons (AT-SPI's DoAction comes to the
    // button's press action): that press does nothing, and the box stays the only one.
    void a_press_while_a_refusal_box_is_open_does_nothing_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("Print") << 8;
        QTest::newRow("Modules") << 10;
        QTest::newRow("Choose") << 1;
        QTest::newRow("Help") << 2;
    }
    void a_press_while_a_refusal_box_is_open_does_nothing() {
        QFETCH(int, button);
        const qsizetype jobs = scheduler_.CapturedJobs().size();
        QAccessibleInterface *pressed = QAccessible::queryAccessibleInterface(MainButton(button));
        QVERIFY(pressed != nullptr && pressed->actionInterface() != nullptr);
        QStringList shown;
        bool stillOnTop = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || !shown.isEmpty()) {
                return;
            }
            shown.append(modal->windowTitle());
            pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The press clicks the button in a tenth of a second.
            QTimer::singleShot(400, modal, [modal, &stillOnTop] {
                stillOnTop = QApplication::activeModalWidget() == modal;
                // Whatever came on top of the box goes first, then the box.
                while (QWidget *top = QApplication::activeModalWidget()) {
                    top->close();
                    if (top == modal) {
                        break;
                    }
                }
            });
        });
        poll.start(5);
        QLineEdit *field = MainEdit(1);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && QApplication::activeModalWidget() == nullptr,
                                 5000);
        QTest::qWait(300); // a box more, or a job, would come in this time
        poll.stop();
        QCOMPARE(shown, QStringList{QStringLiteral("  Error !")});
        QVERIFY(stillOnTop);
        QVERIFY(!Windows().Tabulka_modulu->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(scheduler_.CapturedJobs().size(), jobs);
    }

    // While a box of a print or its file dialog is open, the window takes no input, but an
    // accessibility client may still press "&Print" (AT-SPI's DoAction comes to the button's
    // press action): that press does nothing.
    void a_press_while_a_box_of_a_print_is_open_does_nothing_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QStringList>("seen");
        const QString noPrinter = QStringLiteral("QMessageBox");
        QTest::newRow("the box without a printer") << 1 << QStringList{noPrinter};
        QTest::newRow("the file dialog")
            << 2 << QStringList{noPrinter, QStringLiteral("QFileDialog")};
        QTest::newRow("the question to print again") << 0 << QStringList{noPrinter};
    }
    void a_press_while_a_box_of_a_print_is_open_does_nothing() {
        QFETCH(int, at);
        QFETCH(QStringList, seen);
        const qsizetype jobs = scheduler_.CapturedJobs().size();
        if (at == 0) {
            PrintOnce(jobs);
        } else {
            qputenv("CUPS_SERVER", QFile::encodeName(proxy_.socket() + QStringLiteral(".none")));
        }
        const auto restore =
            qScopeGuard([this] { qputenv("CUPS_SERVER", QFile::encodeName(proxy_.socket())); });
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(MainButton(8));
        QVERIFY(button != nullptr && button->actionInterface() != nullptr);
        QStringList shown;
        QList<QPointer<QWidget>> windows;
        bool stillOnTop = true;
        // Answers a window of the press, once the look that found it is over: a box through
        // the button that leads on (Save as PDF where the dialog is wanted, No to the
        // question), the dialog by Cancel.
        const auto answer = [at](QWidget *modal) {
            QTimer::singleShot(0, modal, [at, modal] {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    QAbstractButton *next = nullptr;
                    for (QAbstractButton *b : box->buttons()) {
                        next = at == 2 && b->text() == SaveAsPdf ? b : next;
                    }
                    if (next == nullptr) {
                        next = box->button(at == 0 ? QMessageBox::No : QMessageBox::Ok);
                    }
                    QTest::mouseClick(next, Qt::LeftButton);
                } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    dialog->reject();
                }
            });
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || windows.contains(modal)) {
                return;
            }
            windows.append(modal);
            shown.append(QString::fromLatin1(modal->metaObject()->className()));
            if (shown.size() != std::max(at, 1)) {
                answer(modal);
                return;
            }
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // The press clicks the button in a tenth of a second.
            QTimer::singleShot(400, modal, [modal, &stillOnTop, answer] {
                stillOnTop = QApplication::activeModalWidget() == modal;
                answer(modal);
            });
        });
        poll.start(5);
        PressPrint();
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= seen.size() &&
                                     QApplication::activeModalWidget() == nullptr &&
                                     QApplication::overrideCursor() == nullptr,
                                 10000);
        QTest::qWait(300); // a box more would show up in this time
        poll.stop();
        QCOMPARE(shown, seen);
        QVERIFY(stillOnTop);
        QCOMPARE(scheduler_.CapturedJobs().size(), jobs + (at == 0 ? 1 : 0));
    }

    // When no thread can be started for the worker, the press says so in one box and leaves
    // the window as it was, without the busy cursor.
    void a_print_whose_worker_cannot_start_says_so_once_and_leaves_no_busy_cursor() {
        const QList<int> before = scheduler_.CapturedJobs();
        nextThreadFails = true;
        const auto disarm = qScopeGuard([] { nextThreadFails = false; });
        QString text;
        PrintForOneBox(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(!nextThreadFails);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(text, QStringLiteral("The report was not printed: printing could not be started "
                                      "(Resource temporarily unavailable)."));
        PrintOnce(before.size());
    }

    // The main window closed by the window manager or by "&End" while a print is under way,
    // as the program closes (the event loop ends, then printing is finished): the print gets
    // the rest of its wait, and either prints or one box says that it did not, or that it
    // may still; nothing is left in the queue.
    void closing_during_a_print_ends_after_the_print_or_one_box_data() {
        QTest::addColumn<int>("closeAfter");
        QTest::addColumn<bool>("byEnd");
        QTest::addColumn<int>("stallAt");
        QTest::addColumn<int>("stallHow");
        for (const int ms : {0, 5, 10, 20}) {
            for (const bool byEnd : {false, true}) {
                QTest::addRow("%d ms after the press, %s", ms, byEnd ? "by End" : "by the window")
                    << ms << byEnd << 0 << 0;
            }
        }
        bool byEnd = false;
        for (const auto &[at, how] : Stalls()) {
            QTest::addRow("stalled %s, %s", qPrintable(StallName(at, how)),
                          byEnd ? "by End" : "by the window")
                << 20 << byEnd << at << static_cast<int>(how);
            byEnd = !byEnd;
        }
    }
    void closing_during_a_print_ends_after_the_print_or_one_box() {
        QFETCH(int, closeAfter);
        QFETCH(bool, byEnd);
        QFETCH(int, stallAt);
        QFETCH(int, stallHow);
        const std::chrono::milliseconds previous = PrintServiceWait();
        const auto restoreWait = qScopeGuard([previous] { SetPrintServiceWait(previous); });
        SetPrintServiceWait(ShortWait);
        Press press{QString::fromLatin1(QTest::currentDataTag()), {}};
        Windows().Form1->setWindowTitle(press.heading);
        if (stallAt > 0) {
            proxy_.StallAt(stallAt, static_cast<StallingProxy::Stall>(stallHow));
        }
        ModalCatcher catcher;
        PressPrint();
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(closeAfter, Windows().Form1, [byEnd] {
            if (byEnd) {
                QTest::mouseClick(MainButton(9), Qt::LeftButton);
            } else {
                Windows().Form1->close();
            }
        });
        // Should the window not end the loop, the test does.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        FinishPrinting();
        const qint64 took = clock.elapsed();
        QVERIFY2(catcher.count() <= 1, qPrintable(catcher.lastText()));
        press.box = catcher.lastText();
        // The rest of the wait, a little more for a job just handed over, then the box.
        QVERIFY2(took < ShortWait.count() * 6 / 5 + 1000, qPrintable(QString::number(took)));
        proxy_.Resume();
        Settle();
        CheckPresses({press});
        // Said at the end, "does not answer" says that the report was not printed.
        QVERIFY2(press.box != NoAnswer, qPrintable(press.box));
    }

    void without_the_client_library_print_says_that_printing_needs_cups() {
        const QList<int> before = scheduler_.CapturedJobs();
        SetCupsLibraryName("libcups-not-installed.so.2");
        auto restore = qScopeGuard([] { SetCupsLibraryName("libcups.so.2"); });
        QString text;
        PrintForOneBox(text, true);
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
    // One press of "&Print": the window's caption at the press, which the report prints as its
    // heading, and the text of the box the press ended with (empty when none came).
    struct Press {
        QString heading;
        QString box;
    };

    // The request of a print that sends the job, counted from 1.
    int JobRequest() const {
        return static_cast<int>(path_.indexOf(QStringLiteral("Print-Job"))) + 1;
    }

    // Where to stall the service: before each request of a print, and after the job and the
    // look at the printer after it.
    QList<std::pair<int, StallingProxy::Stall>> Stalls() const {
        QList<std::pair<int, StallingProxy::Stall>> stalls;
        for (int at = 1; at <= path_.size(); ++at) {
            stalls.append({at, StallingProxy::Stall::BeforeRequest});
        }
        stalls.append({JobRequest(), StallingProxy::Stall::BeforeAnswer});
        stalls.append({static_cast<int>(path_.size()), StallingProxy::Stall::BeforeAnswer});
        return stalls;
    }
    QString StallName(int at, StallingProxy::Stall how) const {
        return QStringLiteral("%1 %2 (request %3)")
            .arg(how == StallingProxy::Stall::BeforeRequest ? QStringLiteral("before")
                                                            : QStringLiteral("in"),
                 path_.value(at - 1))
            .arg(at);
    }

    // Presses "&Print" with the press's heading as the window's caption and waits until the
    // press has ended (the busy cursor gone, after its box if one came).
    void PressAs(Press &press) {
        Windows().Form1->setWindowTitle(press.heading);
        ModalCatcher catcher;
        PressPrint();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                 static_cast<int>(PrintServiceWait().count()) + 5000);
        QVERIFY2(catcher.count() <= 1, qPrintable(press.heading));
        press.box = catcher.lastText();
    }

    // Waits until the printing service has nothing of the program's left: no connection, no
    // job in the queue.
    void Settle() {
        QTRY_VERIFY_WITH_TIMEOUT(proxy_.idle(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.OpenJobs(), QString(), 20000);
    }

    // Checks every press against what the printer got: a press without a box printed exactly
    // once, a press whose box says that the service does not answer never, and one whose box
    // says that the report may still be printed at most once.
    void CheckPresses(const QList<Press> &presses) {
        const QStringList headings = scheduler_.Headings();
        for (const Press &press : presses) {
            const qsizetype printed = headings.count(press.heading);
            const QString what = QStringLiteral("%1: the box said \"%2\", printed %3 times")
                                     .arg(press.heading, press.box)
                                     .arg(printed);
            qInfo("%s", qPrintable(what));
            if (press.box.isEmpty()) {
                QVERIFY2(printed == 1, qPrintable(what));
            } else if (press.box == NoAnswer || press.box == NotPrinted) {
                QVERIFY2(printed == 0, qPrintable(what));
            } else {
                QVERIFY2(press.box == MayStillPrint && printed <= 1, qPrintable(what));
            }
        }
    }

    static int Count(const QList<Press> &presses, const QString &box) {
        return static_cast<int>(std::count_if(presses.begin(), presses.end(),
                                              [&box](const Press &p) { return p.box == box; }));
    }

    // Presses "&Print" with no printing service to be reached, and saves the report as a PDF
    // file under the name typed; the boxes that came.
    QList<SaveDriver::Box> SaveWithoutPrinter(const QString &typed) {
        qputenv("CUPS_SERVER", QFile::encodeName(proxy_.socket() + QStringLiteral(".none")));
        const auto restore =
            qScopeGuard([this] { qputenv("CUPS_SERVER", QFile::encodeName(proxy_.socket())); });
        SaveDriver driver(typed);
        PressPrint();
        [&driver] { QTRY_VERIFY_WITH_TIMEOUT(driver.Finished(), 10000); }();
        QTest::qWait(100); // a box more would show up in this time
        return driver.boxes;
    }

    // Presses "&Print" as the user does.
    static void PressPrint() {
        QCOMPARE(MainButton(8)->text(), QStringLiteral("&Print"));
        QTest::mouseClick(MainButton(8), Qt::LeftButton);
    }

    // Presses "&Print", which fails: one error box of the application, and nothing printed.
    // The box offers to save the report as a PDF file when there is no printer to mend, and
    // OK, the default, in every case.
    void PrintForOneBox(QString &text, bool offersPdf = false) {
        const QList<int> before = scheduler_.CapturedJobs();
        ModalCatcher catcher;
        PressPrint();
        QTRY_COMPARE_WITH_TIMEOUT(catcher.count(), 1,
                                  static_cast<int>(PrintServiceWait().count()) + 5000);
        QTest::qWait(200); // a second box would show up in this time
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(catcher.seen[0].caption, TForm1::ApplicationTitle());
        QCOMPARE(scheduler_.CapturedJobs(), before);
        QStringList buttons = catcher.seen[0].buttons;
        buttons.sort();
        const QStringList expected = offersPdf ? QStringList{QStringLiteral("OK"), SaveAsPdf}
                                               : QStringList{QStringLiteral("OK")};
        QCOMPARE(buttons, expected);
        if (offersPdf) {
            QCOMPARE(catcher.seen[0].defaultButton, QStringLiteral("OK"));
        }
        text = catcher.seen[0].text;
        qInfo("The box said: %s", qPrintable(text));
    }

    // Presses "&Print", which prints: no box, and exactly one job more than the `before`
    // jobs that are to come out before it.
    void PrintOnce(qsizetype before) {
        ModalCatcher catcher;
        PressPrint();
        QTRY_COMPARE_WITH_TIMEOUT(scheduler_.CapturedJobs().size(), before + 1, 30000);
        // The press has ended once the service has answered it and the busy cursor is gone; a
        // press before then would be one more press of the same print, which does nothing.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr,
                                 static_cast<int>(PrintServiceWait().count()) + 5000);
        QTest::qWait(300); // a second job would come in this time
        QCOMPARE(scheduler_.CapturedJobs().size(), before + 1);
        QCOMPARE(catcher.count(), 0);
    }

    PrivateScheduler scheduler_;
    StallingProxy proxy_;
    // The requests of one print, by their operations.
    QStringList path_;
    // The user's documents folder.
    const QString documents_;
};

int main(int argc, char *argv[]) {
    // The program sees only the test's own queue, through the proxy, and a home of the test's
    // own, with a documents folder for the report saved as a file.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        qFatal("cannot create a temporary folder: %s", qPrintable(folder.errorString()));
    }
    PrintTestSurroundings(folder.path(), folder.path() + QStringLiteral("/proxy.sock"));
    gearmod::TApplication app(argc, argv);
    cupsLoadedAtStart = CupsLoaded();
    TestPrint test(folder.path());
    // Each window's printing, and its worker, ends with the window.
    return QTest::qExec(&test, argc, argv);
}

#include "test_print.moc"
