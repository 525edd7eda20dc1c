#pragma once

#include <QString>
#include <QTime>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace gearmod {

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

// Prints the report's lines on the default printer, as one job named "Preliminary Estimation
// of the Module", in the default font, with no dialog and no preview.
//
// The printing service is asked on a worker thread, over a connection whose every wait is
// bounded; the window goes on meanwhile, with a busy cursor, and waits for it at most
// PrintServiceWait() (a fifth of that more when the time ends just after the job was handed
// over). The report is laid out on the user-interface thread, on the printer's page. `failed`
// is then called on the user-interface thread, once, with why the report was not printed,
// unless the job was handed to the printer.
//
// The service takes the job only once it has the whole of it, and the worker sends its end
// only while the window still waits: a press that the window gave up on before that prints
// nothing, ever ("The printing service does not answer."). Once the end is sent the service
// may print the job whether its answer comes or not; if it does not come in time the box says
// that the report may still be printed. Once the service has taken the job, the printer's state
// is read once more, within the same wait: a printer stopped meanwhile would keep the job and
// print it whenever it is started; the job is cancelled, and `failed` says that the printer is
// stopped. A press while an earlier one of the window is still under way does nothing; a press
// while a report the window gave up on may still be printed waits for that one first, and does
// not print the same report a second time.
//
// Returns whether a print was started (false when one is under way or `failed` was called
// at once).
bool PrintReport(QWidget *owner, const std::vector<std::string> &lines,
                 std::function<void(const PrintFailure &failure)> failed);

// Whether a press of "&Print" is under way: a press now would do nothing.
bool PrintUnderWay();

// When the same report was last handed to the printer from `owner` (its answer in time or
// late), in local time; nothing when it was not, or another report was printed since. A job
// sent whole whose answer never came may have been printed: `uncertain` then says so.
std::optional<QTime> WhenPrinted(const QWidget *owner, const std::vector<std::string> &lines,
                                 bool *uncertain = nullptr);

// Saves the report as a PDF file instead: asks for the file with the desktop's file dialog,
// proposing "Preliminary Estimation of the Module.pdf" in the user's documents folder (the home
// folder where there is none), and writes there the pages that a printer without margins of its
// own would have been sent, titled as the print job is, with the fonts embedded. Returns the
// text for an error box when the file could not be written; nothing when it was, or when the
// user chose no file. A file that cannot be written whole is not written at all: a file of the
// name that was there stays as it was. The file written, if any, goes to `saved`.
QString SaveReportAsPdf(QWidget *owner, const std::vector<std::string> &lines,
                        QString *saved = nullptr);

// Ends printing with the program, before the application object goes. A print still under
// way gets the rest of its wait (the windows are hidden, the busy cursor stays); if it is not
// handed to the printer by then, one box says that the report was not printed. Then every
// wait of the worker is cut short and the worker is joined.
void FinishPrinting();

// The longest the window waits for the printing service: a few seconds.
std::chrono::milliseconds PrintServiceWait();
void SetPrintServiceWait(std::chrono::milliseconds wait);

} // namespace gearmod
