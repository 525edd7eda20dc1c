#include "app/printing/PrintSession.h"

#include "app/printing/IppClient.h"
#include "app/printing/PrintAttempt.h"
#include "app/printing/PrintText.h"
#include "app/printing/ReportDocument.h"

#include <QApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <utility>

namespace gearmod {

namespace {

using Clock = PrintAttempt::Clock;
using std::chrono::milliseconds;

// How long the program's end waits for the worker once every wait of it is cut short; each of
// them ends within a tenth of a second.
constexpr auto JoinLimit = std::chrono::seconds(2);

// The busy cursor, for as long as its owner lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The press of "&Print" the window waits for: first for an earlier attempt whose report may
// still be printed, then for its own, which the session lays out when the worker has found the
// printer's page.
struct PrintSession::Press {
    Press(Report printed, milliseconds wait)
        : report(std::move(printed)), deadline(Clock::now() + wait), grace(wait / 5) {}

    Report report;
    const Clock::time_point deadline;
    // How much longer the window waits when the deadline finds the job just handed over,
    // rather than say that the service does not answer when it is about to.
    const Clock::duration grace;
    BusyCursor cursor;
    std::shared_ptr<PrintAttempt> earlier;
    std::shared_ptr<PrintAttempt> own;
    bool laidOut = false;
    // The program ends once this press has: what is not printed by its deadline never is.
    bool ending = false;
};

PrintSession::PrintSession(QObject *parent) : QObject(parent) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, &PrintSession::Look);
    // Emitted on the worker's thread: looked at on this one.
    connect(this, &PrintSession::Moved, this, &PrintSession::Look, Qt::QueuedConnection);
}

PrintSession::~PrintSession() {
    if (press_ != nullptr && press_->own != nullptr) {
        press_->own->Abandon();
    }
    press_ = nullptr;
    Stop();
}

bool PrintSession::Print(Report report) {
    if (press_ != nullptr) {
        return false;
    }
    std::string why;
    if (cups_ == nullptr || cupsLoaded_ != options_.cupsLibrary) {
        cups_ = LoadCups(options_.cupsLibrary, why);
        cupsLoaded_ = options_.cupsLibrary;
    }
    if (cups_ == nullptr) {
        Q_EMIT NotPrinted({tr("Printing needs CUPS (libcups2), which could not be loaded: %1")
                               .arg(Sentence(QString::fromLocal8Bit(why.c_str()))),
                           true},
                          report);
        return false;
    }
    press_ = std::make_unique<Press>(std::move(report), options_.wait);
    // Should the start throw, the press goes, and the busy cursor with it.
    auto discard = qScopeGuard([this] { press_ = nullptr; });
    press_->earlier = Unfinished();
    if (press_->earlier == nullptr) {
        StartOwn();
    }
    discard.dismiss();
    if (press_ == nullptr) {
        return false;
    }
    Arm();
    return true;
}

std::optional<QTime> PrintSession::WhenPrinted(const Report &report, bool *uncertain) {
    Remember();
    if (!printed_ || printed_->report != report) {
        return std::nullopt;
    }
    if (uncertain != nullptr) {
        *uncertain = printed_->uncertain;
    }
    return QDateTime::fromSecsSinceEpoch(
               std::chrono::duration_cast<std::chrono::seconds>(printed_->at.time_since_epoch())
                   .count())
        .time();
}

void PrintSession::Finish() {
    if (press_ != nullptr) {
        // The program is ending: nothing more can be asked of its windows, and nothing but the
        // box, if one comes, is shown. A quit that the closing of the last window asked for
        // on the way would end the box's loop at once.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        press_->ending = true;
        while (press_ != nullptr) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    Stop();
}

QString PrintSession::GivenUp() const {
    return press_->ending ? tr("The printing service does not answer. The report was not printed.")
                          : tr("The printing service does not answer.");
}

void PrintSession::Look() {
    if (press_ == nullptr) {
        return;
    }
    if (press_->own == nullptr) {
        AwaitEarlier(Clock::now() >= press_->deadline);
    } else {
        LookAtOwn();
    }
    // Still waiting: for the worker's next word, or for the time to be up.
    if (press_ != nullptr) {
        Arm();
    }
}

// Sets the time the press looks again without a word of the worker: its deadline; past it, the
// end of the little more a job just handed over gets, else at once.
void PrintSession::Arm() {
    const Clock::time_point now = Clock::now();
    Clock::time_point until = press_->deadline;
    if (now >= until) {
        bool handedOver = false;
        if (press_->own != nullptr) {
            const std::lock_guard lock(press_->own->mutex);
            handedOver = press_->own->stage == PrintStage::HandedOver;
        }
        until = handedOver ? until + press_->grace : now;
    }
    deadline_.start(std::chrono::ceil<milliseconds>(std::max(until - now, Clock::duration{})));
}

void PrintSession::StartOwn() {
    auto attempt =
        std::make_shared<PrintAttempt>(press_->report, ReportDocument::Title().toStdString());
    // Connecting is worth what the window still waits.
    const milliseconds left = std::chrono::ceil<milliseconds>(press_->deadline - Clock::now());
    try {
        Start(attempt, left);
    } catch (const std::system_error &error) {
        End(tr("The report was not printed: printing could not be started (%1).")
                .arg(Local(error.what())));
        return;
    }
    press_->own = std::move(attempt);
}

void PrintSession::AwaitEarlier(bool late) {
    const std::shared_ptr<PrintAttempt> earlier = press_->earlier;
    std::unique_lock lock(earlier->mutex);
    const bool same = earlier->report == press_->report;
    if (earlier->stage == PrintStage::Done) {
        const PrintOutcome outcome = earlier->outcome;
        lock.unlock();
        press_->earlier = nullptr;
        // The same report, from the press the window gave up on, is out already, or may be:
        // it is not printed twice.
        if (same && outcome == PrintOutcome::Printed) {
            End({});
        } else if (same && outcome == PrintOutcome::Unknown) {
            End(tr("The printing service does not answer. The report may still be printed when "
                   "it does."));
        } else {
            StartOwn();
        }
        return;
    }
    if (late) {
        const PrintStage stage = earlier->stage;
        lock.unlock();
        const bool sent =
            same && (stage == PrintStage::Answered || stage == PrintStage::HandedOver);
        End(same && stage == PrintStage::Answered ? QString()
            : same && stage == PrintStage::HandedOver
                ? tr("The printing service does not answer. The report may still be printed "
                     "when it does.")
                : GivenUp(),
            !sent && !press_->ending);
    }
}

void PrintSession::LookAtOwn() {
    const std::shared_ptr<PrintAttempt> own = press_->own;
    const Clock::time_point now = Clock::now();
    std::unique_lock lock(own->mutex);
    if (own->stage == PrintStage::Done) {
        const ClientText said = own->failure;
        const PrintOutcome outcome = own->outcome;
        const bool noPrinter = own->noPrinter;
        lock.unlock();
        QString failure = IppClient::Worded(said);
        if (failure.isEmpty() && outcome != PrintOutcome::Printed) {
            failure = GivenUp();
        }
        End(failure, noPrinter);
        return;
    }
    if (now >= press_->deadline &&
        !(own->stage == PrintStage::HandedOver && now < press_->deadline + press_->grace)) {
        // Decided under the worker's lock: a job not handed over by now never will be. A job
        // that the service took is printed, whether the look at the printer ends or not.
        const PrintStage stage = own->stage;
        own->abandoned = true;
        own->changed.notify_all();
        lock.unlock();
        // Nothing of a job not handed over is printed, ever: the report may go to a file.
        const bool sent = stage == PrintStage::Answered || stage == PrintStage::HandedOver;
        End(stage == PrintStage::Answered ? QString()
            : stage == PrintStage::HandedOver
                ? tr("The printing service does not answer. The report may still be printed "
                     "when it does.")
                : GivenUp(),
            !sent && !press_->ending);
        return;
    }
    if (own->stage == PrintStage::LayingOut && !press_->laidOut) {
        const ReportPage page = own->page;
        lock.unlock();
        press_->laidOut = true;
        std::optional<QByteArray> document = ReportDocument::Pdf(press_->report, page);
        if (!document) {
            own->Abandon();
            End(tr("The report could not be laid out for printing."));
            return;
        }
        lock.lock();
        own->document = std::move(*document);
        own->stage = PrintStage::Sending;
        own->changed.notify_all();
    }
}

void PrintSession::End(const QString &failure, bool noPrinter) {
    deadline_.stop();
    Report report = std::move(press_->report);
    // The busy cursor goes with the press.
    press_ = nullptr;
    if (!failure.isEmpty()) {
        Q_EMIT NotPrinted({failure, noPrinter}, report);
    }
}

std::shared_ptr<PrintAttempt> PrintSession::Unfinished() const {
    if (last_ == nullptr) {
        return nullptr;
    }
    const std::lock_guard lock(last_->mutex);
    return last_->stage == PrintStage::Done ? nullptr : last_;
}

// Throws std::system_error when no thread can be started.
void PrintSession::Start(const std::shared_ptr<PrintAttempt> &attempt, milliseconds connect) {
    Remember();
    if (worker_.joinable()) {
        worker_.join();
    }
    attempt->tell = [this] { Q_EMIT Moved(QPrivateSignal()); };
    worker_ =
        std::thread([cups = cups_, attempt, connect] { IppClient(cups, attempt, connect).Run(); });
    last_ = attempt;
}

// Takes note of the last attempt once it has printed, whether the window still waited for it or
// not.
void PrintSession::Remember() {
    if (last_ == nullptr) {
        return;
    }
    const std::lock_guard lock(last_->mutex);
    if (last_->stage == PrintStage::Done && last_->outcome != PrintOutcome::NotPrinted &&
        (!printed_ || printed_->at < last_->printedAt)) {
        printed_ =
            Printed{last_->report, last_->printedAt, last_->outcome == PrintOutcome::Unknown};
    }
}

// Cuts every wait of the worker short and joins it. A worker still inside a call that nothing
// bounds after JoinLimit (a name lookup of the service's host) is left to end with the process:
// it holds nothing that goes away before, and tells nobody any more.
void PrintSession::Stop() {
    if (last_ == nullptr) {
        return;
    }
    std::unique_lock lock(last_->mutex);
    last_->ending = true;
    last_->tell = nullptr;
    last_->changed.notify_all();
    const bool done = last_->changed.wait_for(lock, JoinLimit,
                                              [this] { return last_->stage == PrintStage::Done; });
    lock.unlock();
    if (done) {
        worker_.join();
    } else {
        worker_.detach();
    }
    last_ = nullptr;
}

} // namespace gearmod
