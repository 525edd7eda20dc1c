#include "app/printing/PrintJob.h"

#include "app/printing/PrintCups.h"
#include "app/printing/TextPrinter.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <utility>

namespace gearmod {

namespace {

using Clock = std::chrono::steady_clock;

const char *const DocumentName = "Preliminary Estimation of the Module";

std::chrono::milliseconds serviceWait{5000};

// How long a worker waits for an answer of the printing service at most, also after the
// window gave up on it: a job the service may hold for us is taken back once it answers.
constexpr auto AnswerLimit = std::chrono::seconds(60);
// How much longer the window waits when the deadline finds the job being given free.
constexpr auto ReleaseGrace = std::chrono::seconds(1);
// How long a connection may take to be set up; the window gives up earlier.
constexpr int ConnectLimitMs = 30000;

QString NoAnswer() {
    return QStringLiteral("The printing service does not answer.");
}

QString Local(const char *text) {
    return text != nullptr ? QString::fromLocal8Bit(text) : QString();
}

QString Sentence(QString text) {
    text = text.trimmed();
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

// One press of "&Print", shared by the window and the worker that talks to the printing
// service on its behalf.
struct Attempt {
    std::mutex mutex;
    bool abandoned = false; // the window stopped waiting and told the user so
    // The worker is giving the job free. Once that request is sent the service may print the
    // job whether the worker hears the answer or not; the window waits a little longer for
    // it, rather than say that the service does not answer when it did.
    bool releasing = false;
    bool finished = false;
    QString failure; // why the report was not printed, once finished
    const Clock::time_point started = Clock::now();

    bool Abandoned() {
        const std::lock_guard lock(mutex);
        return abandoned;
    }
};

// The printing service never asks the user for a password from the worker: a queue that
// wants one refuses the job, with the service's reason.
const char *NoPassword(const char *, http_t *, const char *, const char *, void *) {
    return nullptr;
}

// Asked by the client library whenever the service has not answered for a tenth of a second.
int KeepWaiting(http_t *, void *data) {
    const auto *attempt = static_cast<const Attempt *>(data);
    return Clock::now() - attempt->started < AnswerLimit ? 1 : 0;
}

// Talks to the printing service on a thread of its own, on a connection of its own whose
// every wait is bounded. The job is sent on hold and given free only when the window still
// waits; a job the window gave up on is cancelled.
class PrintWorker {
public:
    PrintWorker(const CupsLibrary &cups, std::shared_ptr<Attempt> attempt)
        : cups_(cups), attempt_(std::move(attempt)) {}
    PrintWorker(const PrintWorker &) = delete;
    PrintWorker &operator=(const PrintWorker &) = delete;
    ~PrintWorker() {
        if (http_ != nullptr) {
            cups_.httpClose(http_);
        }
    }

    void Run(const std::vector<std::string> &lines) {
        QString failure = Print(lines);
        const std::lock_guard lock(attempt_->mutex);
        if (!attempt_->finished) {
            attempt_->failure = std::move(failure);
            attempt_->finished = true;
        }
    }

private:
    QString Print(const std::vector<std::string> &lines);
    QString Connect();
    QString FindDefaultPrinter();
    QString CheckPrinterState();
    QString Render(const std::vector<std::string> &lines, const QString &file);
    QString Submit(const QString &file);
    QString SendDocument(int job, const QString &file);
    void Release(int job);
    void Cancel(int job);
    QString Refused() const;
    QString ServiceFailure() const;
    QString PrinterName() const { return QString::fromUtf8(name_.c_str()); }

    const CupsLibrary &cups_;
    std::shared_ptr<Attempt> attempt_;
    http_t *http_ = nullptr;
    std::string name_;
    std::string instance_;
    char uri_[HTTP_MAX_URI] = {};
    QByteArray media_;
    QByteArray sides_;
};

QString PrintWorker::Print(const std::vector<std::string> &lines) {
    cups_.cupsSetPasswordCB2(NoPassword, nullptr);
    // Each step may find the window gone on: whatever the worker says then is not shown.
    QString failure = Connect();
    if (failure.isEmpty() && !attempt_->Abandoned()) {
        failure = FindDefaultPrinter();
    }
    if (failure.isEmpty() && !attempt_->Abandoned()) {
        failure = CheckPrinterState();
    }
    if (!failure.isEmpty() || attempt_->Abandoned()) {
        return failure;
    }
    // Written under a name without the ending ".pdf", so that the printer keeps its own
    // engine, and with it the printer's page and margins.
    QTemporaryFile document;
    if (!document.open()) {
        return QStringLiteral("The report could not be prepared for printing: %1")
            .arg(Sentence(document.errorString()));
    }
    failure = Render(lines, document.fileName());
    // Qt's print plugin may have set a password prompt of its own for this thread.
    cups_.cupsSetPasswordCB2(NoPassword, nullptr);
    if (!failure.isEmpty() || attempt_->Abandoned()) {
        return failure;
    }
    return Submit(document.fileName());
}

QString PrintWorker::Connect() {
    const char *server = cups_.cupsServer();
    http_ = cups_.httpConnect2(server, cups_.ippPort(), nullptr, AF_UNSPEC, cups_.cupsEncryption(),
                               1, ConnectLimitMs, nullptr);
    if (http_ == nullptr) {
        return QStringLiteral(
                   "The printing service (CUPS) is not running or cannot be reached at %1.")
            .arg(Local(server));
    }
    cups_.httpSetTimeout(http_, 0.1, KeepWaiting, attempt_.get());
    return {};
}

QString PrintWorker::FindDefaultPrinter() {
    cups_dest_t *dest = cups_.cupsGetNamedDest(http_, nullptr, nullptr);
    if (dest == nullptr) {
        const ipp_status_t status = cups_.cupsLastError();
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND) {
            return QStringLiteral(
                "No default printer is set up. Printing needs a default printer (CUPS).");
        }
        return ServiceFailure();
    }
    name_ = dest->name;
    instance_ = dest->instance != nullptr ? dest->instance : "";
    cups_.cupsFreeDests(1, dest);
    cups_.httpAssembleURIf(HTTP_URI_CODING_ALL, uri_, sizeof uri_, "ipp", nullptr, "localhost",
                           cups_.ippPort(), "/printers/%s", name_.c_str());
    return {};
}

// A stopped queue would keep the job and print it whenever it is started again, long after
// the user was told nothing.
QString PrintWorker::CheckPrinterState() {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    static const char *const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-state-reasons"};
    cups_.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t *response = cups_.cupsDoRequest(http_, request, "/");
    if (response == nullptr || cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        cups_.ippDelete(response);
        return ServiceFailure();
    }
    QString failure;
    ipp_attribute_t *state = cups_.ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    if (state != nullptr && cups_.ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) {
        QString why;
        if (ipp_attribute_t *message =
                cups_.ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
            why = QString::fromUtf8(cups_.ippGetString(message, 0, nullptr));
        }
        if (why.trimmed().isEmpty()) {
            QStringList reasons;
            if (ipp_attribute_t *list =
                    cups_.ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
                for (int i = 0; i < cups_.ippGetCount(list); ++i) {
                    reasons.append(QString::fromUtf8(cups_.ippGetString(list, i, nullptr)));
                }
            }
            why = reasons.join(QStringLiteral(", "));
        }
        failure = why.trimmed().isEmpty()
                      ? QStringLiteral("The printer \"%1\" is stopped.").arg(PrinterName())
                      : QStringLiteral("The printer \"%1\" is stopped: %2")
                            .arg(PrinterName(), Sentence(why));
    }
    cups_.ippDelete(response);
    return failure;
}

// Lays the report out on the printer's page through Qt's own print engine, which writes the
// document into `file` rather than hand it to the service itself (it would wait for the
// service without bound and drop its answer).
QString PrintWorker::Render(const std::vector<std::string> &lines, const QString &file) {
    const QString id = instance_.empty()
                           ? PrinterName()
                           : PrinterName() + QLatin1Char('/') + QString::fromUtf8(instance_);
    const QPrinterInfo info = QPrinterInfo::printerInfo(id);
    if (info.isNull()) {
        return QStringLiteral("The printer \"%1\" could not be opened for printing.")
            .arg(PrinterName());
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(QString::fromUtf8(DocumentName));
    printer.setOutputFileName(file);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("The printer \"%1\" could not be opened for printing.")
            .arg(PrinterName());
    }
    TextPrinter device(painter, [&printer] { return printer.newPage(); });
    for (const std::string &line : lines) {
        if (!device.WriteLine(QString::fromUtf8(line))) {
            // Half a report is no report: nothing goes to the printer.
            printer.abort();
            painter.end();
            return QStringLiteral("The printer \"%1\" could not start a new page; the report "
                                  "was not printed.")
                .arg(PrinterName());
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The print job on the printer \"%1\" could not be finished.")
            .arg(PrinterName());
    }
    // What the print engine would have asked of the printer with the document.
    media_ = printer.pageLayout().pageSize().key().toUtf8();
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        sides_ = "one-sided";
        break;
    case QPrinter::DuplexAuto:
        sides_ = portrait ? "two-sided-long-edge" : "two-sided-short-edge";
        break;
    case QPrinter::DuplexLongSide:
        sides_ = "two-sided-long-edge";
        break;
    case QPrinter::DuplexShortSide:
        sides_ = "two-sided-short-edge";
        break;
    }
    return {};
}

QString PrintWorker::Submit(const QString &file) {
    {
        // From here on the service may hold a job of ours: the worker answers for it.
        const std::lock_guard lock(attempt_->mutex);
        if (attempt_->abandoned) {
            return {};
        }
    }
    cups_option_t *options = nullptr;
    int count = 0;
    count = cups_.cupsAddOption("media", media_.constData(), count, &options);
    count = cups_.cupsAddOption("sides", sides_.constData(), count, &options);
    count = cups_.cupsAddOption("job-hold-until", "indefinite", count, &options);
    const int job = cups_.cupsCreateJob(http_, name_.c_str(), DocumentName, count, options);
    cups_.cupsFreeOptions(count, options);
    if (job == 0) {
        return Refused();
    }
    QString failure = SendDocument(job, file);
    bool release = false;
    if (failure.isEmpty()) {
        const std::lock_guard lock(attempt_->mutex);
        release = attempt_->releasing = !attempt_->abandoned;
    }
    if (release) {
        Release(job);
        if (cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
            failure = Refused();
        }
        // The outcome is known in the same breath as the release ends, so that the window
        // cannot give up on a job already free to print.
        const std::lock_guard lock(attempt_->mutex);
        attempt_->releasing = false;
        if (!attempt_->abandoned) {
            attempt_->failure = failure;
            attempt_->finished = true;
        }
    }
    // A job that did not go through whole, or that the window gave up on, is taken back
    // (the latter only when the service answered late, if it is not printed yet).
    if (!failure.isEmpty() || attempt_->Abandoned()) {
        Cancel(job);
    }
    return failure;
}

QString PrintWorker::SendDocument(int job, const QString &file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("The report could not be prepared for printing: %1")
            .arg(Sentence(in.errorString()));
    }
    if (cups_.cupsStartDocument(http_, name_.c_str(), job, DocumentName, CUPS_FORMAT_AUTO, 1) !=
        HTTP_STATUS_CONTINUE) {
        return Refused();
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() || cups_.cupsWriteRequestData(http_, chunk.constData(),
                                                          static_cast<std::size_t>(chunk.size())) !=
                                   HTTP_STATUS_CONTINUE) {
            cups_.cupsFinishDocument(http_, name_.c_str());
            return Refused();
        }
    }
    if (cups_.cupsFinishDocument(http_, name_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return Refused();
    }
    return {};
}

void PrintWorker::Release(int job) {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_RELEASE_JOB);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    cups_.ippDelete(cups_.cupsDoRequest(http_, request, "/jobs/"));
}

void PrintWorker::Cancel(int job) {
    cups_.cupsCancelJob2(http_, name_.c_str(), job, 0);
}

QString PrintWorker::Refused() const {
    return QStringLiteral("The printer \"%1\" did not take the print job: %2")
        .arg(PrinterName(), Sentence(Local(cups_.cupsLastErrorString())));
}

QString PrintWorker::ServiceFailure() const {
    return QStringLiteral("The printing service (CUPS) reported an error: %1")
        .arg(Sentence(Local(cups_.cupsLastErrorString())));
}

// The last attempt started, as long as the program may still wait for it (user-interface
// thread only).
std::shared_ptr<Attempt> lastAttempt;

bool Finished(Attempt &attempt) {
    const std::lock_guard lock(attempt.mutex);
    return attempt.finished;
}

// Waits on the user-interface thread, without blocking it, for one press of "&Print": first
// for an earlier attempt that the window gave up on, while it still waits for the service,
// then for its own.
class PrintWatcher : public QObject {
public:
    PrintWatcher(QWidget *owner, const CupsLibrary &cups, std::vector<std::string> lines,
                 std::function<void(const QString &)> failed)
        : QObject(owner), cups_(cups), lines_(std::move(lines)), failed_(std::move(failed)),
          deadline_(Clock::now() + serviceWait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The worker's end is looked for every 10 ms; the deadline is kept to the
        // millisecond.
        connect(&timer_, &QTimer::timeout, this, &PrintWatcher::Poll);
        timer_.start(10);
        deadlineTimer_.setSingleShot(true);
        deadlineTimer_.setTimerType(Qt::PreciseTimer);
        connect(&deadlineTimer_, &QTimer::timeout, this, &PrintWatcher::Poll);
        deadlineTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(
            std::max(deadline_ - Clock::now(), Clock::duration::zero())));
        if (lastAttempt == nullptr || Finished(*lastAttempt)) {
            Start();
        }
    }
    PrintWatcher(const PrintWatcher &) = delete;
    PrintWatcher &operator=(const PrintWatcher &) = delete;
    ~PrintWatcher() override { RestoreCursor(); }

private:
    void Start() {
        attempt_ = std::make_shared<Attempt>();
        lastAttempt = attempt_;
        std::thread([&cups = cups_, attempt = attempt_, lines = std::move(lines_)] {
            PrintWorker(cups, attempt).Run(lines);
        }).detach();
    }

    void Poll() {
        const Clock::time_point now = Clock::now();
        const bool late = now >= deadline_;
        if (attempt_ == nullptr) {
            if (Finished(*lastAttempt)) {
                Start();
            } else if (late) {
                Finish(NoAnswer());
            }
            return;
        }
        QString failure;
        {
            const std::lock_guard lock(attempt_->mutex);
            if (attempt_->finished) {
                failure = attempt_->failure;
            } else if (late && !(attempt_->releasing && now < deadline_ + ReleaseGrace)) {
                attempt_->abandoned = true;
                failure = NoAnswer();
            } else {
                return;
            }
        }
        Finish(failure);
    }

    void Finish(const QString &failure);

    void RestoreCursor() {
        if (cursorSet_) {
            cursorSet_ = false;
            QApplication::restoreOverrideCursor();
        }
    }

    const CupsLibrary &cups_;
    std::vector<std::string> lines_;
    std::function<void(const QString &)> failed_;
    const Clock::time_point deadline_;
    std::shared_ptr<Attempt> attempt_;
    QTimer timer_;
    QTimer deadlineTimer_;
    bool cursorSet_ = true;
};

// The press of "&Print" the window waits for.
QPointer<PrintWatcher> activeWatcher;

void PrintWatcher::Finish(const QString &failure) {
    timer_.stop();
    deadlineTimer_.stop();
    RestoreCursor();
    activeWatcher = nullptr;
    const std::function<void(const QString &)> failed = std::move(failed_);
    deleteLater();
    if (!failure.isEmpty()) {
        failed(failure);
    }
}

} // namespace

std::chrono::milliseconds PrintServiceWait() {
    return serviceWait;
}

void SetPrintServiceWait(std::chrono::milliseconds wait) {
    serviceWait = wait;
}

bool PrintReport(QWidget *owner, const std::vector<std::string> &lines,
                 std::function<void(const QString &failure)> failed) {
    if (activeWatcher != nullptr) {
        return false;
    }
    std::string why;
    const CupsLibrary *cups = LoadCups(why);
    if (cups == nullptr) {
        failed(QStringLiteral("Printing needs CUPS (libcups2), which could not be loaded: %1")
                   .arg(Sentence(QString::fromLocal8Bit(why.c_str()))));
        return false;
    }
    activeWatcher = new PrintWatcher(owner, *cups, lines, std::move(failed));
    return true;
}

} // namespace gearmod
