#include "app/printing/IppClient.h"

#include "app/printing/PrintText.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <sys/socket.h>
#include <utility>

namespace gearmod {

namespace {

using Clock = PrintAttempt::Clock;
using std::chrono::milliseconds;

// The context the client's texts are translated in.
constexpr const char *Context = "gearmod::IppClient";

// The longest a connection may take to be set up, whatever the window's wait.
constexpr milliseconds ConnectLimit{30000};
// How much of the job goes to the service in one write.
constexpr qsizetype Chunk = 64 * 1024;

ClientText Text(const char *source, QStringList values = {}) {
    return {source, std::move(values)};
}

ClientText NoDefault() {
    return Text(QT_TRANSLATE_NOOP(
        "gearmod::IppClient",
        "No default printer is set up. Printing needs a default printer (CUPS)."));
}

ClientText NoValidAnswer() {
    return Text(
        QT_TRANSLATE_NOOP("gearmod::IppClient", "The printing service gave no valid answer."));
}

ClientText Broke() {
    return Text(
        QT_TRANSLATE_NOOP("gearmod::IppClient", "The connection to the printing service broke."));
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

// The printing service never asks the user for a password from the worker: a queue that
// wants one refuses the job, with the service's reason.
const char *NoPassword(const char *, http_t *, const char *, const char *, void *) {
    return nullptr;
}

// The margins of a media collection in points, if it has all four; of the report's sheet (to a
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
        const QSizeF wanted = QPageSize(ReportDocument::Sheet).size(QPageSize::Millimeter) * 100.0;
        if (width == nullptr || height == nullptr ||
            std::abs(cups.ippGetInteger(width, 0) - std::lround(wanted.width())) > 100 ||
            std::abs(cups.ippGetInteger(height, 0) - std::lround(wanted.height())) > 100) {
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

} // namespace

IppClient::IppClient(std::shared_ptr<const CupsLibrary> cups, std::shared_ptr<PrintAttempt> attempt,
                     milliseconds connect)
    : library_(std::move(cups)), cups_(*library_), attempt_(std::move(attempt)),
      connectLimit_(std::clamp(connect, milliseconds(1), ConnectLimit)) {}

QString IppClient::Worded(const ClientText &text) {
    if (text.empty()) {
        return {};
    }
    QString source = QCoreApplication::translate(Context, text.source);
    switch (text.values.size()) {
    case 0:
        return source;
    case 1:
        return source.arg(text.values[0]);
    default:
        return source.arg(text.values[0], text.values[1]);
    }
}

void IppClient::Run() {
    PrintOutcome outcome = PrintOutcome::NotPrinted;
    ClientText failure = Ask();
    if (failure.empty() && AwaitDocument()) {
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
    attempt_->stage = PrintStage::Done;
    attempt_->Moved();
}

bool IppClient::Abandoned() {
    const std::lock_guard lock(attempt_->mutex);
    return attempt_->abandoned || attempt_->ending;
}

void IppClient::Disconnect() {
    if (http_ != nullptr) {
        cups_.httpClose(http_);
        http_ = nullptr;
    }
}

QString IppClient::PrinterName() const {
    return Shortened(QString::fromUtf8(name_.c_str()));
}

// Asked by the client library whenever the service has not answered for a tenth of a second.
// A worker that nobody waits for stops at once, unless its job is handed over: its answer then
// still tells whether the report came out.
int IppClient::KeepWaiting(http_t *, void *data) {
    auto &attempt = *static_cast<PrintAttempt *>(data);
    const std::lock_guard lock(attempt.mutex);
    if (attempt.ending || (attempt.abandoned && attempt.stage != PrintStage::HandedOver)) {
        return 0;
    }
    return Clock::now() - attempt.started < AnswerLimit ? 1 : 0;
}

ClientText IppClient::Ask() {
    cups_.cupsSetPasswordCB2(NoPassword, nullptr);
    // Each step may find the window gone on: whatever the worker says then is not shown.
    ClientText failure = Connect();
    if (failure.empty() && !Abandoned()) {
        failure = FindPrinter();
    }
    if (failure.empty() && !Abandoned()) {
        failure = ReadPrinter();
    }
    return failure;
}

ClientText IppClient::Connect() {
    http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                               cups_.cupsEncryption(), 1, static_cast<int>(connectLimit_.count()),
                               nullptr);
    if (http_ == nullptr) {
        noPrinter_ = true;
        return Text(QT_TRANSLATE_NOOP(
                        "gearmod::IppClient",
                        "The printing service (CUPS) is not running or cannot be reached at %1."),
                    {ServerAsGiven()});
    }
    cups_.httpSetTimeout(http_, 0.1, KeepWaiting, attempt_.get());
    return {};
}

// The service's address as the user gave it: CUPS_SERVER as written, port and all, else the
// client library's own setting, with its port where that is not the standard one.
QString IppClient::ServerAsGiven() const {
    if (const char *given = Variable("CUPS_SERVER")) {
        return Shortened(Local(given));
    }
    QString server = Local(cups_.cupsServer());
    if (!server.startsWith(QLatin1Char('/')) && cups_.ippPort() != IPP_PORT) {
        server += QLatin1Char(':') + QString::number(cups_.ippPort());
    }
    return Shortened(server);
}

ClientText IppClient::FindPrinter() {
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
        ClientText failure;
        named = ServiceDefault(failure);
        if (!failure.empty()) {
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
            ClientText failure;
            ServiceDefault(failure);
            if (!failure.empty()) {
                return failure;
            }
            if (cups_dest_t *again = cups_.cupsGetNamedDest(http_, asked, nullptr)) {
                cups_.cupsFreeDests(1, again);
                noPrinter_ = true;
                return NoValidAnswer();
            }
            return Text(QT_TRANSLATE_NOOP(
                            "gearmod::IppClient",
                            "The printer \"%1\", named as the default by %2, does not exist."),
                        {Shortened(Local(asked)), QLatin1String(variable)});
        }
        // Whether the service has a default printer, asked once more in so many words.
        ClientText failure;
        const std::string byService = ServiceDefault(failure);
        noPrinter_ = true;
        if (!failure.empty()) {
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
ClientText IppClient::ReadPrinter() {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri_);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups_.cupsUser());
    const char *const wanted[] = {"printer-state",         "printer-state-message",
                                  "printer-state-reasons", "media-col-default",
                                  "media-col-ready",       "sides-default"};
    cups_.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t *response = cups_.cupsDoRequest(http_, request, "/");
    if (response == nullptr || cups_.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        stopped_ = false;
        ClientText failure = Unanswered(response);
        cups_.ippDelete(response);
        return failure;
    }
    ClientText failure;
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
        failure =
            why.trimmed().isEmpty()
                ? Text(QT_TRANSLATE_NOOP("gearmod::IppClient", "The printer \"%1\" is stopped."),
                       {PrinterName()})
                : Text(QT_TRANSLATE_NOOP("gearmod::IppClient", "The printer \"%1\" is stopped: %2"),
                       {PrinterName(), Sentence(why)});
    }
    // The margins of the report's sheet among the media loaded, else those of the printer's
    // default media.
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
bool IppClient::AwaitDocument() {
    std::unique_lock lock(attempt_->mutex);
    if (attempt_->abandoned || attempt_->ending) {
        return false;
    }
    attempt_->page = page_;
    attempt_->stage = PrintStage::LayingOut;
    attempt_->Moved();
    attempt_->changed.wait_until(lock, attempt_->started + AnswerLimit, [this] {
        return attempt_->abandoned || attempt_->ending || attempt_->stage == PrintStage::Sending;
    });
    return attempt_->stage == PrintStage::Sending && !attempt_->abandoned && !attempt_->ending;
}

ClientText IppClient::Send(PrintOutcome &outcome) {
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
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                       attempt_->jobName.c_str());
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                       CUPS_FORMAT_AUTO);
    // What the print engine asked of the printer with the document: the report's sheet, by the
    // name the printing service knows it by.
    const std::string media = QPageSize(ReportDocument::Sheet).key().toStdString();
    cups_option_t *options = nullptr;
    int count = 0;
    count = cups_.cupsAddOption("media", media.c_str(), count, &options);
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
    ClientText failure;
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
            outcome = PrintOutcome::Printed;
            {
                const std::lock_guard lock(attempt_->mutex);
                attempt_->stage = PrintStage::Answered;
                attempt_->printedAt = std::chrono::system_clock::now();
                attempt_->Moved();
            }
            failure = HeldByStop(response, outcome);
        } else if (response == nullptr &&
                   (cups_.httpError(http_) != 0 || answer == IPP_STATUS_ERROR_INTERNAL)) {
            // The service has the job, or part of it, and did not say what it did with it.
            outcome = PrintOutcome::Unknown;
            failure = cups_.httpError(http_) != 0
                          ? Text(QT_TRANSLATE_NOOP("gearmod::IppClient",
                                                   "The connection to the printing service "
                                                   "broke. The report may still be printed."))
                          : Text(QT_TRANSLATE_NOOP("gearmod::IppClient",
                                                   "The printing service gave no valid answer. "
                                                   "The report may still be printed."));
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
ClientText IppClient::HeldByStop(ipp_t *answer, PrintOutcome &outcome) {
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
    ClientText stopped = ReadPrinter();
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
        return Text(QT_TRANSLATE_NOOP("gearmod::IppClient",
                                      "The printer \"%1\" is stopped. The report waits in its "
                                      "queue and is printed when the printer is started."),
                    {PrinterName()});
    }
    outcome = PrintOutcome::NotPrinted;
    return stopped;
}

// Whether the end of the job may go to the service: only while the window still waits.
bool IppClient::HandOver() {
    const std::lock_guard lock(attempt_->mutex);
    if (attempt_->abandoned || attempt_->ending) {
        return false;
    }
    attempt_->stage = PrintStage::HandedOver;
    attempt_->Moved();
    return true;
}

ClientText IppClient::Refused() const {
    return Text(QT_TRANSLATE_NOOP("gearmod::IppClient",
                                  "The printer \"%1\" did not take the print job: %2"),
                {PrinterName(), Sentence(Local(cups_.cupsLastErrorString()))});
}

// An error that the service answered with, in its words.
ClientText IppClient::ServiceFailure() {
    noPrinter_ = true;
    return Text(QT_TRANSLATE_NOOP("gearmod::IppClient",
                                  "The printing service (CUPS) reported an error: %1"),
                {Sentence(Local(cups_.cupsLastErrorString()))});
}

// Why a request came back with no answer, or with an error: the connection broke, the answer
// was none that the library could read, or the service answered with an error. The library's
// own text of the last error then names a success or an unrelated error of the system.
ClientText IppClient::Unanswered(const ipp_t *response) {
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
std::string IppClient::ServiceDefault(ClientText &failure) {
    ipp_t *request = cups_.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    const char *const wanted[] = {"printer-name"};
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

} // namespace gearmod
