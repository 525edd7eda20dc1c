#pragma once

#include "app/printing/PrintAttempt.h"
#include "app/printing/PrintCups.h"

#include <chrono>
#include <memory>
#include <string>

namespace gearmod {

// The worker's talk to the printing service for one press of "&Print": it finds the default
// printer, reads its state, its sheet's margins and its sides, hands the printer's page to the
// print session and waits for the report laid out on it, sends the job in one Print-Job, and
// reads the printer's state once more once the service has taken the job.
//
// It runs on a thread of its own, on a connection of its own whose every wait is bounded, and
// uses nothing of Qt that needs the application. The job's end goes to the service only while
// the window still waits; a printer stopped before the job came out has the job cancelled.
class IppClient {
public:
    // How long the worker waits for an answer of the printing service at most. A job handed
    // over is waited for also after the window stopped waiting: its answer tells a later press
    // whether the report came out.
    static constexpr std::chrono::seconds AnswerLimit{60};

    // `connect`: how long setting up the connection may take, at most 30 s whatever is given.
    IppClient(std::shared_ptr<const CupsLibrary> cups, std::shared_ptr<PrintAttempt> attempt,
              std::chrono::milliseconds connect);
    IppClient(const IppClient &) = delete;
    IppClient &operator=(const IppClient &) = delete;
    ~IppClient() { Disconnect(); }

    // Asks, sends and tells the outcome: the attempt is Done when it returns.
    void Run();

    // The client's text for the user, translated, with its values; on the user-interface thread.
    static QString Worded(const ClientText &text);

private:
    ClientText Ask();
    ClientText Connect();
    ClientText FindPrinter();
    ClientText ReadPrinter();
    bool AwaitDocument();
    ClientText Send(PrintOutcome &outcome);
    bool HandOver();
    ClientText HeldByStop(ipp_t *answer, PrintOutcome &outcome);
    ClientText Refused() const;
    ClientText ServiceFailure();
    ClientText Unanswered(const ipp_t *response);
    std::string ServiceDefault(ClientText &failure);
    QString ServerAsGiven() const;
    QString PrinterName() const;
    bool Abandoned();
    void Disconnect();
    static int KeepWaiting(http_t *http, void *data);

    const std::shared_ptr<const CupsLibrary> library_;
    const CupsLibrary &cups_;
    const std::shared_ptr<PrintAttempt> attempt_;
    const std::chrono::milliseconds connectLimit_;
    http_t *http_ = nullptr;
    std::string name_;
    char uri_[HTTP_MAX_URI] = {};
    ReportPage page_;
    std::string sides_;
    bool stopped_ = false; // as the printer's state was last read
    bool noPrinter_ = false;
};

} // namespace gearmod
