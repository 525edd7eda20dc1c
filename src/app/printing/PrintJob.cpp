#include "app/printing/PrintJob.h"

#include "app/printing/PrintCups.h"
#include "app/printing/TextPrinter.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace gearmod {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const char *const DocumentName = "Preliminary Estimation of the Module";

milliseconds serviceWait{5000};

// How long a worker waits for an answer of the printing service at most. A job handed over
// is waited for also after the window stopped waiting: its answer tells a later press whether
// the report came out.
constexpr auto AnswerLimit = std::chrono::seconds(60);
// How long the program's end waits for the worker once every wait of it is cut short; each of
// them ends within a tenth of a second.
constexpr auto JoinLimit = std::chrono::seconds(2);
// The longest a connection may take to be set up, whatever the window's wait.
constexpr milliseconds ConnectLimit{30000};
// The resolution the report is laid out at: that of a printer in Qt's high-resolution mode.
constexpr int Resolution = 1200;
// How much of the job goes to the service in one write.
constexpr qsizetype Chunk = 64 * 1024;

QString NoAnswer() {
    return QStringLiteral("The printing service does not answer.");
}

QString MayStillPrint() {
    return QStringLiteral(
        "The printing service does not answer. The report may still be printed when it does.");
}

// The job went whole and the answer broke: the service may print it all the same.
QString MayStillPrintAfter(const QString &what) {
    return what + QStringLiteral(" The report may still be printed.");
}

QString NotPrinted() {
    return QStringLiteral("The printing service does not answer. The report was not printed.");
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

const char *Variable(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether a setting of the environment is there, and empty.
bool Empty(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && *value == '\0';
}

QString NoDefault() {
    return QStringLiteral("No default printer is set up. Printing needs a default printer (CUPS).");
}

QString NoValidAnswer() {
    return QStringLiteral("The printing service gave no valid answer.");
}

QString Broke() {
    return QStringLiteral("The connection to the printing service broke.");
}

// A name too long for a box, shortened in its middle: its start and its end tell it apart.
QString Shortened(const QString &name) {
    constexpr qsizetype Most = 80;
    if (name.size() <= Most) {
        return name;
    }
    const qsizetype head = (Most - 1) / 2;
    return name.left(head) + QChar(0x2026) + name.right(Most - 1 - head);
}

// Whether the user lets the file of the name be replaced.
bool MayReplace(QWidget *owner, const QString &name) {
    return QMessageBox::question(owner, QStringLiteral("Save the Report as PDF"),
                                 QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                                     .arg(Shortened(QDir::toNativeSeparators(name))),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// The desktop's dialog for the file of the report, on the proposed file. A name typed without
// an extension gets ".pdf". Qt's own dialog reads quotes in a typed name as the marks of a list
// of names, even where only one file is asked for, and would save `a "q" b.pdf` as "q": a name
// typed with quotes is taken as typed.
class PdfFileDialog : public QFileDialog {
public:
    PdfFileDialog(QWidget *owner, const QString &proposed)
        : QFileDialog(owner, QStringLiteral("Save the Report as PDF"), QString(),
                      QStringLiteral("PDF documents (*.pdf)")) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(QStringLiteral("pdf"));
        selectFile(proposed);
    }

    // The file chosen, once the dialog is accepted.
    QString Chosen() const { return typed_.isEmpty() ? selectedFiles().value(0) : typed_; }

protected:
    void accept() override {
        // The name field of Qt's own dialog; a desktop's dialog takes the name as typed.
        const auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString text = field != nullptr ? field->text() : QString();
        if (!text.contains(QLatin1Char('"'))) {
            QFileDialog::accept();
            return;
        }
        QString name = QDir(directory()).absoluteFilePath(text);
        if (QFileInfo(name).isDir()) {
            setDirectory(name);
            return;
        }
        if (QFileInfo(name).suffix().isEmpty()) {
            name += QStringLiteral(".pdf");
        }
        if (QFileInfo::exists(name) && !MayReplace(this, name)) {
            return;
        }
        typed_ = name;
        // Past the reading of the typed name as a list.
        done(QDialog::Accepted);
    }

private:
    QString typed_;
};

// Where the report goes on its page: an A4 sheet whatever the printer, within the printer's
// margins for that sheet, or 10 points where the printer names none, as Qt's print engine
// lays out a page for a printer.
struct Page {
    QMarginsF margins{10, 10, 10, 10}; // in points
};

enum class Stage {
    Asking,     // the worker asks the service about the printer
    LayingOut,  // the window lays the report out on the printer's page
    Sending,    // the worker sends the job; the service takes none before it has the whole
    HandedOver, // the end of the job is sent: it may print whether the answer comes or not
    Answered,   // the service took the job; the worker looks whether the printer is stopped
    Done,
};

enum class Outcome {
    NotPrinted,
    Printed,
    Unknown, // handed over, but no answer came
};

// One press of "&Print", shared by the window and the worker that talks to the printing
// service on its behalf; all but the lines under the mutex.
struct Attempt {
    Attempt(std::vector<std::string> report, const QWidget *from)
        : lines(std::move(report)), owner(from) {}

    const std::vector<std::string> lines;
    const QPointer<const QWidget> owner; // looked at on the user-interface thread only
    const Clock::time_point started = Clock::now();
    std::mutex mutex;
    std::condition_variable changed;
    Stage stage = Stage::Asking;
    bool abandoned = false;                // nobody waits for the outcome any more
    bool ending = false;                   // the program ends: every wait of the worker ends now
    Page page;                             // from LayingOut on
    QByteArray document;                   // from Sending on
    Outcome outcome = Outcome::NotPrinted; // once Done
    std::chrono::system_clock::time_point printedAt; // once Done, when Printed
    QString failure;                                 // why the report was not printed, once Done
    bool noPrinter = false; // ... because there is no printer to print it on

    void Abandon() {
        const std::lock_guard lock(mutex);
        abandoned = true;
        changed.notify_all();
    }
};

// The printing service never asks the user for a password from the worker: a queue that
// wants one refuses the job, with the service's reason.
const char *NoPassword(const char *, http_t *, const char *, const char *, void *) {
    return nullptr;
}

// Asked by the client library whenever the service has not answered for a tenth of a second.
// A worker that nobody waits for stops at once, unless its job is handed over: its answer then
// still tells whether the report came out.
int KeepWaiting(http_t *, void *data) {
    auto &attempt = *static_cast<Attempt *>(data);
    const std::lock_guard lock(attempt.mutex);
    if (attempt.ending || (attempt.abandoned && attempt.stage != Stage::HandedOver)) {
        return 0;
    }
    return Clock::now() - attempt.started < AnswerLimit ? 1 : 0;
}

// The margins of a media collection in points, if it has all four; of an A4 sheet (to a
// millimetre) only, unless `anySize`.
std::optional<QMarginsF> Margins(const CupsLibrary &cups, ipp_t *media, bool anySize) {
    if (media == nullptr) {
        return std::nullopt;
    }
    if (!anySize) {
        ipp_attribute_t *size =
            cups.ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t *sheet = size != nullptr ? cups.ippGetCollection(size, 0) : nullptr;
        ipp_attribute_t *width = sheet != nullptr
                                     ? cups.ippFindAttribute(sheet, "x-dimension", IPP_TAG_INTEGER)
                                     : nullptr;
        ipp_attribute_t *height = sheet != nullptr
                                      ? cups.ippFindAttribute(sheet, "y-dimension", IPP_TAG_INTEGER)
                                      : nullptr;
        // In hundredths of a millimetre.
        if (width == nullptr || height == nullptr ||
            std::abs(cups.ippGetInteger(width, 0) - 21000) > 100 ||
            std::abs(cups.ippGetInteger(height, 0) - 29700) > 100) {
            return std::nullopt;
        }
    }
    double sides[4] = {};
    const char *const names[4] = {"media-left-margin", "media-top-margin", "media-right-margin",
                                  "media-bottom-margin"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ipp_attribute_t *margin = cups.ippFindAttribute(media, names[i], IPP_TAG_INTEGER);
        if (margin == nullptr) {
            return std::nullopt;
        }
        sides[i] = cups.ippGetInteger(margin, 0) * 72.0 / 2540.0;
    }
    return QMarginsF(sides[0], sides[1], sides[2], sides[3]);
}

// Talks to the printing service on a thread of its own, on a connection of its own whose every
// wait is bounded, and uses nothing of Qt that needs the application: the window lays the
// report out. The job's end goes to the service only while the window still waits.
class PrintWorker {
public:
    PrintWorker(const CupsLibrary &cups, std::shared_ptr<Attempt> attempt, milliseconds connect)
        : cups_(cups), attempt_(std::move(attempt)), connectLimit_(connect) {}
    PrintWorker(const PrintWorker &) = delete;
    PrintWorker &operator=(const PrintWorker &) = delete;
    ~PrintWorker() { Disconnect(); }

    void Run() {
        Outcome outcome = Outcome::NotPrinted;
        QString failure = Ask();
        if (failure.isEmpty() && AwaitDocument()) {
            failure = Send(outcome);
        }
        // The connection goes before the outcome is told: a job cut short goes with it, and
        // the program's end, which waits for the outcome, waits for nothing more.
        Disconnect();
        const std::lock_guard lock(attempt_->mutex);
        attempt_->outcome = outcome;
        attempt_->printedAt = std::chrono::system_clock::now();
        attempt_->failure = std::move(failure);
        attempt_->noPrinter = noPrinter_;
        attempt_->stage = Stage::Done;
        attempt_->changed.notify_all();
    }

private:
    QString Ask();
    QString Connect();
    QString FindPrinter();
    QString ReadPrinter();
    bool AwaitDocument();
    QString Send(Outcome &outcome);
    bool HandOver();
    QString HeldByStop(ipp_t *answer, Outcome &outcome);
    QString Refused() const;
    QString ServiceFailure();
    QString Unanswered(const ipp_t *response);
    std::string ServiceDefault(QString &failure);
    QString ServerAsGiven() const;
    QString PrinterName() const { return Shortened(QString::fromUtf8(name_.c_str())); }

    bool Abandoned() {
        const std::lock_guard lock(attempt_->mutex);
        return attempt_->abandoned || attempt_->ending;
    }

    void Disconnect() {
        if (http_ != nullptr) {
            cups_.httpClose(http_);
            http_ = nullptr;
        }
    }

    const CupsLibrary &cups_;
    std::shared_ptr<Attempt> attempt_;
    const milliseconds connectLimit_;
    http_t *http_ = nullptr;
    std::string name_;
    char uri_[HTTP_MAX_URI] = {};
    Page page_;
    std::string sides_;
    bool stopped_ = false; // as the printer's state was last read
    bool noPrinter_ = false;
};

QString PrintWorker::Ask() {
    cups_.cupsSetPasswordCB2(NoPassword, nullptr);
    // Each step may find the window gone on: whatever the worker says then is not shown.
    QString failure = Connect();
    if (failure.isEmpty() && !Abandoned()) {
        failure = FindPrinter();
    }
    if (failure.isEmpty() && !Abandoned()) {
        failure = ReadPrinter();
    }
    return failure;
}

QString PrintWorker::Connect() {
    http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                               cups_.cupsEncryption(), 1, static_cast<int>(connectLimit_.count()),
                               nullptr);
    if (http_ == nullptr) {
        noPrinter_ = true;
        return QStringLiteral(
                   "The printing service (CUPS) is not running or cannot be reached at %1.")
            .arg(ServerAsGiven());
    }
    cups_.httpSetTimeout(http_, 0.1, KeepWaiting, attempt_.get());
    return {};
}

// The service's address as the user gave it: CUPS_SERVER as written, port and all, else the
// client library's own setting, with its port where that is not the standard one.
QString PrintWorker::ServerAsGiven() const {
    if (const char *given = Variable("CUPS_SERVER")) {
        return Shortened(Local(given));
    }
    QString server = Local(cups_.cupsServer());
    if (!server.startsWith(QLatin1Char('/')) && cups_.ippPort() != IPP_PORT) {
        server += QLatin1Char(':') + QString::number(cups_.ippPort());
    }
    return Shortened(server);
}

QString PrintWorker::FindPrinter() {
    // The client library takes the user's default printer from LPDEST, else from PRINTER
    // (unless it is "lp", the old name of any printer), else from the user's own setting
    // (lpoptions), before it asks the service. An empty setting is no setting; the library
    // would take it for the name of a printer.
    const char *variable = Variable("LPDEST") != nullptr ? "LPDEST" : "PRINTER";
    const char *asked = Variable(variable);
    if (asked != nullptr && std::strcmp(variable, "PRINTER") == 0 &&
        std::strcmp(asked, "lp") == 0) {
        asked = nullptr;
    }
    const bool emptySetting = asked == nullptr && (Empty("LPDEST") || Empty("PRINTER"));
    std::string named;
    if (emptySetting) {
        QString failure;
        named = ServiceDefault(failure);
        if (!failure.isEmpty()) {
            return failure;
        }
        if (named.empty()) {
            noPrinter_ = true;
            return NoDefault();
        }
    }
    cups_dest_t *dest =
        cups_.cupsGetNamedDest(http_, named.empty() ? nullptr : named.c_str(), nullptr);
    if (dest == nullptr) {
        // The library says the same of a printer that is not there and of an answer that it
        // could not read.
        if (cups_.httpError(http_) != 0) {
            noPrinter_ = true;
            return Broke();
        }
        const ipp_status_t status = cups_.cupsLastError();
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
            return ServiceFailure();
        }
        if (asked != nullptr) {
            // Whether the service answers at all, and then whether it knows the printer, asked
            // once more.
            QString failure;
            ServiceDefault(failure);
            if (!failure.isEmpty()) {
                return failure;
            }
            if (cups_dest_t *again = cups_.cupsGetNamedDest(http_, asked, nullptr)) {
                cups_.cupsFreeDests(1, again);
                noPrinter_ = true;
                return NoValidAnswer();
            }
            return QStringLiteral("The printer \"%1\", named as the default by %2, does not exist.")
                .arg(Shortened(Local(asked)), QLatin1String(variable));
        }
        // Whether the service has a default printer, asked once more in so many words.
        QString failure;
        const std::string byService = ServiceDefault(failure);
        noPrinter_ = true;
        if (!failure.isEmpty()) {
            return failure;
        }
        return byService.empty() ? NoDefault() : NoValidAnswer();
    }
    name_ = dest->name;
    // The user's own default, as lpoptions sets it, before the printer's.
    if (const char *sides = cups_.cupsGetOption("sides", dest->num_options, dest->options)) {
        sides_ = sides;
    }
    cups_.cupsFreeDests(1, dest);
    cups_.httpAssembleURIf(HTTP_URI_CODING_ALL, uri_, sizeof uri_, "ipp", nullptr, "localhost",
                           cups_.ippPort(), "/printers/%s", name_.c_str());
    return {};
}

// A stopped queue would keep the job and print it whenever it is started again, long after
// the user was told nothing. The printer's page comes with the same answer.
QString PrintWorker::ReadPrinter() {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    static const char *const wanted[] = {"printer-state",         "printer-state-message",
                                         "printer-state-reasons", "media-col-default",
                                         "media-col-ready",       "sides-default"};
    cups_.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t *response = cups_.cupsDoRequest(http_, request, "/");
    if (response == nullptr || cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        stopped_ = false;
        QString failure = Unanswered(response);
        cups_.ippDelete(response);
        return failure;
    }
    QString failure;
    ipp_attribute_t *state = cups_.ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    stopped_ = state != nullptr && cups_.ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (stopped_) {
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
    // The margins of an A4 sheet among the media loaded, else those of the printer's default
    // media.
    std::optional<QMarginsF> margins;
    if (ipp_attribute_t *ready =
            cups_.ippFindAttribute(response, "media-col-ready", IPP_TAG_BEGIN_COLLECTION)) {
        for (int i = 0; i < cups_.ippGetCount(ready) && !margins; ++i) {
            margins = Margins(cups_, cups_.ippGetCollection(ready, i), false);
        }
    }
    if (ipp_attribute_t *media =
            cups_.ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
        media != nullptr && !margins) {
        margins = Margins(cups_, cups_.ippGetCollection(media, 0), true);
    }
    if (margins) {
        page_.margins = *margins;
    }
    ipp_attribute_t *sides = cups_.ippFindAttribute(response, "sides-default", IPP_TAG_KEYWORD);
    if (sides_.empty()) {
        sides_ = sides != nullptr ? cups_.ippGetString(sides, 0, nullptr) : "one-sided";
    }
    cups_.ippDelete(response);
    return failure;
}

// Hands the printer's page to the window and waits until the report is laid out on it.
bool PrintWorker::AwaitDocument() {
    std::unique_lock lock(attempt_->mutex);
    if (attempt_->abandoned || attempt_->ending) {
        return false;
    }
    attempt_->page = page_;
    attempt_->stage = Stage::LayingOut;
    attempt_->changed.wait_until(lock, attempt_->started + AnswerLimit, [this] {
        return attempt_->abandoned || attempt_->ending || attempt_->stage == Stage::Sending;
    });
    return attempt_->stage == Stage::Sending && !attempt_->abandoned && !attempt_->ending;
}

QString PrintWorker::Send(Outcome &outcome) {
    QByteArray document;
    {
        const std::lock_guard lock(attempt_->mutex);
        document = std::move(attempt_->document);
    }
    const std::string resource = "/printers/" + name_;
    ipp_t *request = cups_.ippNewRequest(IPP_OP_PRINT_JOB);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, DocumentName);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                       CUPS_FORMAT_AUTO);
    // What the print engine asked of the printer with the document.
    cups_option_t *options = nullptr;
    int count = 0;
    count = cups_.cupsAddOption("media", "A4", count, &options);
    count = cups_.cupsAddOption("sides", sides_.c_str(), count, &options);
    cups_.cupsEncodeOptions2(request, count, options, IPP_TAG_OPERATION);
    cups_.cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cups_.cupsFreeOptions(count, options);

    // The document goes with the request, in chunks. The service creates the job only once
    // the request has ended; until then, closing the connection drops it.
    http_status_t status =
        cups_.cupsSendRequest(http_, request, resource.c_str(), CUPS_LENGTH_VARIABLE);
    for (qsizetype at = 0; status == HTTP_STATUS_CONTINUE && at < document.size(); at += Chunk) {
        status = cups_.cupsWriteRequestData(
            http_, document.constData() + at,
            static_cast<std::size_t>(std::min(Chunk, document.size() - at)));
    }
    QString failure;
    if (status != HTTP_STATUS_CONTINUE) {
        // Nothing of the job is with the service.
        if (cups_.httpError(http_) != 0) {
            noPrinter_ = true;
            failure = Broke();
        } else if (cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
            failure = Refused();
        } else {
            noPrinter_ = true;
            failure = NoValidAnswer();
        }
    } else if (HandOver()) {
        // Ends the request and reads the answer.
        ipp_t *response = cups_.cupsGetResponse(http_, resource.c_str());
        const ipp_status_t answer = cups_.cupsLastError();
        if (response != nullptr && answer <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            outcome = Outcome::Printed;
            {
                const std::lock_guard lock(attempt_->mutex);
                attempt_->stage = Stage::Answered;
                attempt_->printedAt = std::chrono::system_clock::now();
            }
            failure = HeldByStop(response, outcome);
        } else if (response == nullptr &&
                   (cups_.httpError(http_) != 0 || answer == IPP_STATUS_ERROR_INTERNAL)) {
            // The service has the job, or part of it, and did not say what it did with it.
            outcome = Outcome::Unknown;
            failure = MayStillPrintAfter(cups_.httpError(http_) != 0 ? Broke() : NoValidAnswer());
        } else {
            failure = Refused();
        }
        cups_.ippDelete(response);
    }
    cups_.ippDelete(request);
    return failure;
}

// A queue stopped after its attributes were read keeps the job, to print it whenever it is
// started again, long after the user was told nothing: the job is cancelled, and the box says
// that the printer is stopped, as it does when the queue was stopped before. Should the job not
// be cancelled, the box says that the report waits in the queue.
QString PrintWorker::HeldByStop(ipp_t *answer, Outcome &outcome) {
    // A job that waits: on a printer that works it is printed soon.
    ipp_attribute_t *state = cups_.ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t *id = cups_.ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER);
    if (state == nullptr || id == nullptr ||
        (cups_.ippGetInteger(state, 0) != IPP_JSTATE_PENDING &&
         cups_.ippGetInteger(state, 0) != IPP_JSTATE_HELD)) {
        return {};
    }
    // The printer's state now; nothing else of its answer matters any more.
    const bool noPrinter = noPrinter_;
    QString stopped = ReadPrinter();
    noPrinter_ = noPrinter;
    if (!stopped_) {
        return {};
    }
    ipp_t *request = cups_.ippNewRequest(IPP_OP_CANCEL_JOB);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id",
                        cups_.ippGetInteger(id, 0));
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    ipp_t *response = cups_.cupsDoRequest(http_, request, "/jobs/");
    const bool cancelled =
        response != nullptr && cups_.cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    cups_.ippDelete(response);
    if (!cancelled) {
        return QStringLiteral("The printer \"%1\" is stopped. The report waits in its queue and "
                              "is printed when the printer is started.")
            .arg(PrinterName());
    }
    outcome = Outcome::NotPrinted;
    return stopped;
}

// Whether the end of the job may go to the service: only while the window still waits.
bool PrintWorker::HandOver() {
    const std::lock_guard lock(attempt_->mutex);
    if (attempt_->abandoned || attempt_->ending) {
        return false;
    }
    attempt_->stage = Stage::HandedOver;
    return true;
}

QString PrintWorker::Refused() const {
    return QStringLiteral("The printer \"%1\" did not take the print job: %2")
        .arg(PrinterName(), Sentence(Local(cups_.cupsLastErrorString())));
}

// An error that the service answered with, in its words.
QString PrintWorker::ServiceFailure() {
    noPrinter_ = true;
    return QStringLiteral("The printing service (CUPS) reported an error: %1")
        .arg(Sentence(Local(cups_.cupsLastErrorString())));
}

// Why a request came back with no answer, or with an error: the connection broke, the answer
// was none that the library could read, or the service answered with an error. The library's
// own text of the last error then names a success or an unrelated error of the system.
QString PrintWorker::Unanswered(const ipp_t *response) {
    if (cups_.httpError(http_) != 0) {
        noPrinter_ = true;
        return Broke();
    }
    if (response == nullptr) {
        noPrinter_ = true;
        return NoValidAnswer();
    }
    return ServiceFailure();
}

// The service's own default printer; nothing when it has none, or `failure` says why it
// could not be asked.
std::string PrintWorker::ServiceDefault(QString &failure) {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    static const char *const wanted[] = {"printer-name"};
    cups_.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t *response = cups_.cupsDoRequest(http_, request, "/");
    std::string name;
    const ipp_status_t status = cups_.cupsLastError();
    if (response == nullptr ||
        (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)) {
        failure = Unanswered(response);
    } else if (status != IPP_STATUS_ERROR_NOT_FOUND) {
        ipp_attribute_t *printer = cups_.ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
        const char *text = printer != nullptr ? cups_.ippGetString(printer, 0, nullptr) : nullptr;
        if (text == nullptr || *text == '\0') {
            noPrinter_ = true;
            failure = NoValidAnswer();
        } else {
            name = text;
        }
    }
    cups_.ippDelete(response);
    return name;
}

// The one worker of the program and the attempt of the last press (user-interface thread
// only). A worker starts when the one before has ended.
class PrintService {
public:
    PrintService() = default;
    PrintService(const PrintService &) = delete;
    PrintService &operator=(const PrintService &) = delete;
    ~PrintService() { Stop(); }

    // The attempt of the last press, while its worker is still at it.
    std::shared_ptr<Attempt> Unfinished() const {
        if (last_ == nullptr) {
            return nullptr;
        }
        const std::lock_guard lock(last_->mutex);
        return last_->stage == Stage::Done ? nullptr : last_;
    }

    // The report last handed to the printer, and when.
    struct Printed {
        QPointer<const QWidget> owner;
        std::vector<std::string> lines;
        std::chrono::system_clock::time_point at;
        bool uncertain = false; // handed over, and no answer came
    };
    const std::optional<Printed> &LastPrinted() {
        Remember();
        return printed_;
    }

    // Throws std::system_error when no thread can be started.
    void Start(const CupsLibrary &cups, const std::shared_ptr<Attempt> &attempt,
               milliseconds connect) {
        Remember();
        if (worker_.joinable()) {
            worker_.join();
        }
        worker_ =
            std::thread([&cups, attempt, connect] { PrintWorker(cups, attempt, connect).Run(); });
        last_ = attempt;
    }

    // Cuts every wait of the worker short and joins it. A worker still inside a call that
    // nothing bounds after JoinLimit (a name lookup of the service's host) is left to end
    // with the process: it holds nothing that goes away before.
    void Stop() {
        if (last_ == nullptr) {
            return;
        }
        std::unique_lock lock(last_->mutex);
        last_->ending = true;
        last_->changed.notify_all();
        const bool done = last_->changed.wait_for(lock, JoinLimit,
                                                  [this] { return last_->stage == Stage::Done; });
        lock.unlock();
        if (done) {
            worker_.join();
        } else {
            worker_.detach();
        }
        last_ = nullptr;
    }

private:
    // Takes note of the last attempt once it has printed, whether the window still waited for
    // it or not.
    void Remember() {
        if (last_ == nullptr) {
            return;
        }
        const std::lock_guard lock(last_->mutex);
        if (last_->stage == Stage::Done && last_->outcome != Outcome::NotPrinted &&
            (!printed_ || printed_->at < last_->printedAt)) {
            printed_ = Printed{last_->owner, last_->lines, last_->printedAt,
                               last_->outcome == Outcome::Unknown};
        }
    }

    std::thread worker_;
    std::shared_ptr<Attempt> last_;
    std::optional<Printed> printed_;
};

PrintService service;

// The pages of the report as a PDF document, within the margins (in points) of an A4 sheet.
// Half a report is no report: false when it could not be written whole.
bool WriteReport(const std::vector<std::string> &lines, const QMarginsF &margins, QIODevice &out) {
    QPdfWriter writer(&out);
    writer.setResolution(Resolution);
    writer.setTitle(QString::fromUtf8(DocumentName));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    TextPrinter device(painter, [&writer] { return writer.newPage(); });
    const bool written = WriteReportRows(device, ReportOfLines(lines));
    return painter.end() && written;
}

// Lays the report out on its page as a PDF document, on the user-interface thread (the fonts
// need the application).
QString LayOut(const std::vector<std::string> &lines, const Page &page, QByteArray &document) {
    QBuffer buffer(&document);
    if (!buffer.open(QIODevice::WriteOnly) || !WriteReport(lines, page.margins, buffer)) {
        return QStringLiteral("The report could not be laid out for printing.");
    }
    return {};
}

// The busy cursor, for as long as its owner lives or until released.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    ~BusyCursor() { Release(); }
    void Release() {
        if (set_) {
            set_ = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool set_ = true;
};

// Waits on the user-interface thread, without blocking it, for one press of "&Print": first
// for an earlier attempt whose report may still be printed, then for its own, which it lays
// out when the worker has found the printer's page.
class PrintWatcher : public QObject {
public:
    PrintWatcher(QWidget *owner, const CupsLibrary &cups, std::vector<std::string> lines,
                 std::function<void(const PrintFailure &)> failed)
        : QObject(owner), cups_(cups), lines_(std::move(lines)), failed_(std::move(failed)),
          deadline_(Clock::now() + serviceWait), grace_(serviceWait / 5) {
        // The worker is looked at every 10 ms; the deadline is kept to the millisecond.
        connect(&timer_, &QTimer::timeout, this, &PrintWatcher::Poll);
        timer_.start(10);
        deadlineTimer_.setSingleShot(true);
        deadlineTimer_.setTimerType(Qt::PreciseTimer);
        connect(&deadlineTimer_, &QTimer::timeout, this, &PrintWatcher::Poll);
        deadlineTimer_.start(std::chrono::ceil<milliseconds>(
            std::max(deadline_ - Clock::now(), Clock::duration::zero())));
    }
    PrintWatcher(const PrintWatcher &) = delete;
    PrintWatcher &operator=(const PrintWatcher &) = delete;
    // A watcher that goes before the end of its press (with its window) leaves nothing that
    // may still be printed.
    ~PrintWatcher() override {
        if (own_ != nullptr && !finished_) {
            own_->Abandon();
        }
    }

    void Begin() {
        earlier_ = service.Unfinished();
        if (earlier_ == nullptr) {
            StartOwn();
        }
    }

    // The program ends once this press has: what is not printed by its deadline never is.
    void EndWithProgram() { ending_ = true; }

private:
    void Poll();
    void AwaitEarlier(bool late);
    void StartOwn();
    void Finish(const QString &failure, bool noPrinter = false);

    QString GivenUp() const { return ending_ ? NotPrinted() : NoAnswer(); }

    const CupsLibrary &cups_;
    const std::vector<std::string> lines_;
    std::function<void(const PrintFailure &)> failed_;
    const Clock::time_point deadline_;
    // How much longer the window waits when the deadline finds the job just handed over,
    // rather than say that the service does not answer when it is about to.
    const Clock::duration grace_;
    BusyCursor cursor_;
    std::shared_ptr<Attempt> earlier_;
    std::shared_ptr<Attempt> own_;
    QTimer timer_;
    QTimer deadlineTimer_;
    bool laidOut_ = false;
    bool ending_ = false;
    bool finished_ = false;
};

// The press of "&Print" the window waits for.
QPointer<PrintWatcher> activeWatcher;

void PrintWatcher::StartOwn() {
    auto attempt = std::make_shared<Attempt>(lines_, qobject_cast<const QWidget *>(parent()));
    // Connecting is worth what the window still waits.
    const milliseconds left = std::chrono::ceil<milliseconds>(deadline_ - Clock::now());
    try {
        service.Start(cups_, attempt, std::clamp(left, milliseconds(1), ConnectLimit));
    } catch (const std::system_error &error) {
        Finish(QStringLiteral("The report was not printed: printing could not be started (%1).")
                   .arg(Local(error.what())));
        return;
    }
    own_ = std::move(attempt);
}

void PrintWatcher::AwaitEarlier(bool late) {
    std::unique_lock lock(earlier_->mutex);
    const bool same = earlier_->lines == lines_;
    if (earlier_->stage == Stage::Done) {
        const Outcome outcome = earlier_->outcome;
        lock.unlock();
        earlier_ = nullptr;
        // The same report, from the press the window gave up on, is out already, or may be:
        // it is not printed twice.
        if (same && outcome == Outcome::Printed) {
            Finish({});
        } else if (same && outcome == Outcome::Unknown) {
            Finish(MayStillPrint());
        } else {
            StartOwn();
        }
        return;
    }
    if (late) {
        const Stage stage = earlier_->stage;
        lock.unlock();
        const bool sent = same && (stage == Stage::Answered || stage == Stage::HandedOver);
        Finish(same && stage == Stage::Answered     ? QString()
               : same && stage == Stage::HandedOver ? MayStillPrint()
                                                    : GivenUp(),
               !sent && !ending_);
    }
}

void PrintWatcher::Poll() {
    if (finished_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (own_ == nullptr) {
        AwaitEarlier(now >= deadline_);
        return;
    }
    std::unique_lock lock(own_->mutex);
    if (own_->stage == Stage::Done) {
        QString failure = own_->failure;
        const bool noPrinter = own_->noPrinter;
        if (failure.isEmpty() && own_->outcome != Outcome::Printed) {
            failure = GivenUp();
        }
        lock.unlock();
        Finish(failure, noPrinter);
        return;
    }
    if (now >= deadline_ && !(own_->stage == Stage::HandedOver && now < deadline_ + grace_)) {
        // Decided under the worker's lock: a job not handed over by now never will be. A job
        // that the service took is printed, whether the look at the printer ends or not.
        const Stage stage = own_->stage;
        own_->abandoned = true;
        own_->changed.notify_all();
        lock.unlock();
        // Nothing of a job not handed over is printed, ever: the report may go to a file.
        const bool sent = stage == Stage::Answered || stage == Stage::HandedOver;
        Finish(stage == Stage::Answered     ? QString()
               : stage == Stage::HandedOver ? MayStillPrint()
                                            : GivenUp(),
               !sent && !ending_);
        return;
    }
    if (own_->stage == Stage::LayingOut && !laidOut_) {
        const Page page = own_->page;
        lock.unlock();
        laidOut_ = true;
        QByteArray document;
        const QString failure = LayOut(lines_, page, document);
        if (!failure.isEmpty()) {
            own_->Abandon();
            Finish(failure);
            return;
        }
        lock.lock();
        own_->document = std::move(document);
        own_->stage = Stage::Sending;
        own_->changed.notify_all();
    }
}

void PrintWatcher::Finish(const QString &failure, bool noPrinter) {
    finished_ = true;
    timer_.stop();
    deadlineTimer_.stop();
    cursor_.Release();
    activeWatcher = nullptr;
    const std::function<void(const PrintFailure &)> failed = std::move(failed_);
    deleteLater();
    if (!failure.isEmpty()) {
        failed({failure, noPrinter});
    }
}

} // namespace

bool PrintUnderWay() {
    return activeWatcher != nullptr;
}

std::optional<QTime> WhenPrinted(const QWidget *owner, const std::vector<std::string> &lines,
                                 bool *uncertain) {
    const std::optional<PrintService::Printed> &printed = service.LastPrinted();
    if (!printed || printed->owner == nullptr || printed->owner != owner ||
        printed->lines != lines) {
        return std::nullopt;
    }
    if (uncertain != nullptr) {
        *uncertain = printed->uncertain;
    }
    return QDateTime::fromSecsSinceEpoch(
               std::chrono::duration_cast<std::chrono::seconds>(printed->at.time_since_epoch())
                   .count())
        .time();
}

std::chrono::milliseconds PrintServiceWait() {
    return serviceWait;
}

void SetPrintServiceWait(std::chrono::milliseconds wait) {
    serviceWait = wait;
}

bool PrintReport(QWidget *owner, const std::vector<std::string> &lines,
                 std::function<void(const PrintFailure &failure)> failed) {
    if (activeWatcher != nullptr) {
        return false;
    }
    std::string why;
    const CupsLibrary *cups = LoadCups(why);
    if (cups == nullptr) {
        failed({QStringLiteral("Printing needs CUPS (libcups2), which could not be loaded: %1")
                    .arg(Sentence(QString::fromLocal8Bit(why.c_str()))),
                true});
        return false;
    }
    auto *watcher = new PrintWatcher(owner, *cups, lines, std::move(failed));
    activeWatcher = watcher;
    // Should the start throw, the watcher goes, and the busy cursor with it. Otherwise its
    // owner, or the watcher itself once it has finished, deletes it.
    auto discard = qScopeGuard([watcher] { delete watcher; });
    watcher->Begin();
    discard.dismiss();
    return activeWatcher != nullptr;
}

void FinishPrinting() {
    if (activeWatcher != nullptr) {
        // The program is ending: nothing more can be asked of its windows, and nothing but the
        // box, if one comes, is shown. A quit that the closing of the last window asked for
        // on the way would end the box's loop at once.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        activeWatcher->EndWithProgram();
        while (activeWatcher != nullptr) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    service.Stop();
}

QString SaveReportAsPdf(QWidget *owner, const std::vector<std::string> &lines, QString *saved) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    const QString proposed =
        QDir(folder).filePath(QString::fromUtf8(DocumentName) + QStringLiteral(".pdf"));
    PdfFileDialog dialog(owner, proposed);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    QString name = dialog.Chosen();
    if (name.isEmpty()) {
        return {};
    }
    // A desktop's dialog that gave the name as typed, without the extension of its filter.
    if (QFileInfo(name).suffix().isEmpty()) {
        name += QStringLiteral(".pdf");
        if (QFileInfo::exists(name) && !MayReplace(owner, name)) {
            return {};
        }
    }
    const auto failure = [&name](const QString &why) {
        return QStringLiteral("The report could not be saved as \"%1\": %2")
            .arg(Shortened(QDir::toNativeSeparators(name)), Sentence(why));
    };
    QByteArray document;
    {
        QBuffer buffer(&document);
        if (!buffer.open(QIODevice::WriteOnly) || !WriteReport(lines, Page().margins, buffer)) {
            return failure(QStringLiteral("it could not be laid out"));
        }
    }
    // Written under another name first, straight to the file system, and renamed over the
    // target only once every byte of it is written: a file that was there stays whole unless
    // the new one is.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo target(name);
        // The file device names the path in its reason; the box names it once.
        if (target.exists() && ::access(QFile::encodeName(name).constData(), W_OK) != 0) {
            return failure(QString::fromLocal8Bit(std::strerror(errno)));
        }
        return failure(file.errorString());
    }
    // A write that the file system cuts short writes what fits and says nothing; the write of
    // the rest then fails with the reason.
    for (qsizetype at = 0; at < document.size();) {
        const qint64 written = file.write(document.constData() + at, document.size() - at);
        if (written <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return failure(why.isEmpty() ? QStringLiteral("it could not be written whole") : why);
        }
        at += static_cast<qsizetype>(written);
    }
    if (!file.commit()) {
        return failure(file.errorString());
    }
    if (saved != nullptr) {
        *saved = name;
    }
    return {};
}

} // namespace gearmod
