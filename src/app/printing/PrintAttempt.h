#pragma once

#include "app/printing/ReportDocument.h"
#include "engine/Report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace gearmod {

// Where one press of "&Print" is: the print session on the user-interface thread moves it on
// from LayingOut, the worker that talks to the printing service from every other stage.
enum class PrintStage {
    Asking,     // the worker asks the service about the printer
    LayingOut,  // the window lays the report out on the printer's page
    Sending,    // the worker sends the job; the service takes none before it has the whole
    HandedOver, // the end of the job is sent: it may print whether the answer comes or not
    Answered,   // the service took the job; the worker looks whether the printer is stopped
    Done,
};

enum class PrintOutcome {
    NotPrinted,
    Printed,
    Unknown, // handed over, but no answer came
};

// A text for the user from the worker: a source text of the printing service's client and the
// values that go into it. The worker leaves the wording to the user-interface thread, where the
// text is translated (IppClient's Worded).
struct ClientText {
    const char *source = nullptr; // none: there is nothing to say
    QStringList values;           // at most two

    bool empty() const { return source == nullptr; }
};

// One press of "&Print", shared by the print session and the worker that talks to the printing
// service on its behalf; all but the report and its name under the mutex.
struct PrintAttempt {
    using Clock = std::chrono::steady_clock;

    PrintAttempt(Report printed, std::string name)
        : report(std::move(printed)), jobName(std::move(name)) {}

    const Report report;       // in the user's language
    const std::string jobName; // the report's title, in the user's language
    const Clock::time_point started = Clock::now();
    std::mutex mutex;
    std::condition_variable changed;
    PrintStage stage = PrintStage::Asking;
    bool abandoned = false; // nobody waits for the outcome any more
    bool ending = false;    // the program ends: every wait of the worker ends now
    ReportPage page;        // from LayingOut on
    QByteArray document;    // from Sending on
    PrintOutcome outcome = PrintOutcome::NotPrinted; // once Done
    std::chrono::system_clock::time_point printedAt; // once Done, when Printed
    ClientText failure;                              // why the report was not printed, once Done
    bool noPrinter = false; // ... because there is no printer to print it on
    // Tells the print session that the stage changed, across the threads; called with the
    // mutex held. The session that ends clears it, under the mutex: a worker that outlives it
    // tells nobody.
    std::function<void()> tell;

    // The stage changed, or a wait ends: with the mutex held.
    void Moved() {
        changed.notify_all();
        if (tell) {
            tell();
        }
    }

    void Abandon() {
        const std::lock_guard lock(mutex);
        abandoned = true;
        changed.notify_all();
    }
};

} // namespace gearmod
