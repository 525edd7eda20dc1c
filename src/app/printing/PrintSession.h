#pragma once

#include "engine/Report.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace gearmod {

struct CupsLibrary;
struct PrintAttempt;

// Why a press of "&Print" printed nothing: the text for the error box, and whether the report
// may be saved as a PDF file instead: there was no printer to send it to (no printing service
// to be reached, no default printer set up, no client library of the service), or the service
// failed it (an error of its own, an answer that is none, a connection that broke, no answer
// within the window's wait) before any of the job was with it. A printer that is there but does
// not print now (stopped, refusing jobs) or that is named but missing is no such case: the user
// may want to mend it.
struct PrintFailure {
    QString text;
    bool noPrinter = false;
};

// The printing of a window: prints the report on the default printer, as one job named
// as the report's document, in the default font, with no dialog and no preview.
//
// The printing service is asked by a worker thread that the session owns, over a connection
// whose every wait is bounded (IppClient); the window goes on meanwhile, with a busy cursor, and
// waits for it at most a few seconds (a fifth of that more when the time ends just after the
// job was handed over). The worker tells the session of every step by a signal, queued to the
// user-interface thread; the session lays the report out there, on the printer's page, and
// tells the window by NotPrinted, once, why the report was not printed, unless the job was
// handed to the printer.
//
// The service takes the job only once it has the whole of it, and the worker sends its end
// only while the window still waits: a press that the window gave up on before that prints
// nothing, ever ("The printing service does not answer."). Once the end is sent the service
// may print the job whether its answer comes or not; if it does not come in time the box says
// that the report may still be printed. Once the service has taken the job, the printer's state
// is read once more, within the same wait: a printer stopped meanwhile would keep the job and
// print it whenever it is started; the job is cancelled, and the box says that the printer is
// stopped. A press while an earlier one is still under way does nothing; a press while a report
// the window gave up on may still be printed waits for that one first, and does not print the
// same report a second time.
class PrintSession : public QObject {
    Q_OBJECT

public:
    explicit PrintSession(QObject *parent = nullptr);
    PrintSession(const PrintSession &) = delete;
    PrintSession &operator=(const PrintSession &) = delete;
    // A press still under way leaves nothing that may still be printed; then as Finish, without
    // the rest of the wait.
    ~PrintSession() override;

    // Starts printing the report. Returns whether a print was started: false when one is under
    // way, or NotPrinted was told at once.
    bool Print(Report report);

    // Whether a press is under way: a press now would do nothing.
    bool UnderWay() const { return press_ != nullptr; }

    // When the same report was last handed to the printer (its answer in time or late), in
    // local time; nothing when it was not, or another report was printed since. A job sent whole
    // whose answer never came may have been printed: `uncertain` then says so.
    std::optional<QTime> WhenPrinted(const Report &report, bool *uncertain = nullptr);

    // Ends printing with the program, before the application object goes. A print still under
    // way gets the rest of its wait (the windows are hidden, the busy cursor stays); if it is not
    // handed to the printer by then, NotPrinted says that the report was not printed. Then every
    // wait of the worker is cut short and the worker is joined.
    void Finish();

Q_SIGNALS:
    // A press ended without printing its report, which it hands back with why: the design may
    // have changed since the press.
    void NotPrinted(const gearmod::PrintFailure &failure, const gearmod::Report &report);

    // The worker moved its attempt on; emitted on the worker's thread.
    void Moved(QPrivateSignal);

private:
    friend struct PrintSessionSeam;

    struct Options {
        // The longest the window waits for the printing service.
        std::chrono::milliseconds wait{5000};
        // The client library's file.
        std::string cupsLibrary = "libcups.so.2";
    };
    struct Press;
    // The report last handed to the printer, and when.
    struct Printed {
        Report report;
        std::chrono::system_clock::time_point at;
        bool uncertain = false; // handed over, and no answer came
    };

    // The press, told that its attempt (or the earlier one) moved on, or that its time is up.
    void Look();
    void AwaitEarlier(bool late);
    void LookAtOwn();
    void StartOwn();
    void Arm();
    void End(const QString &failure, bool noPrinter = false);
    QString GivenUp() const;

    // The worker and the attempt of the last press. A worker starts when the one before has
    // ended.
    std::shared_ptr<PrintAttempt> Unfinished() const;
    void Start(const std::shared_ptr<PrintAttempt> &attempt, std::chrono::milliseconds connect);
    void Remember();
    void Stop();

    Options options_;
    // The client library, loaded by the first press and kept; loaded again by a press that
    // finds it missing.
    std::shared_ptr<const CupsLibrary> cups_;
    std::string cupsLoaded_; // the file it was loaded from
    std::thread worker_;
    std::shared_ptr<PrintAttempt> last_;
    std::optional<Printed> printed_;
    std::unique_ptr<Press> press_;
    // When the press's wait ends: at its deadline, or a little later for a job just handed over.
    QTimer deadline_;
};

} // namespace gearmod
