#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace gearmod {

// Prints the report's lines on the default printer, as one job named "Preliminary Estimation
// of the Module", in the printing facility's own font, with no dialog and no preview.
//
// The printing service is asked on a worker thread; the window goes on meanwhile, with a
// busy cursor, and waits for it at most PrintServiceWait() (a second more when that time
// ends while the job is being given free to print). `failed` is then called on the
// user-interface thread, once, with the text for the error box, unless the job was handed to
// the printer. A job the window gave up on is never printed: the service takes it on hold
// and gives it free only while the window still waits. A press while an earlier job is still
// under way for `owner` does nothing; a press while a job given up on still waits for the
// service waits for that one first, rather than asking the service once more.
//
// Returns whether a print was started (false when one is under way or `failed` was called
// at once).
bool PrintReport(QWidget *owner, const std::vector<std::string> &lines,
                 std::function<void(const QString &failure)> failed);

// The longest the window waits for the printing service: a few seconds.
std::chrono::milliseconds PrintServiceWait();
void SetPrintServiceWait(std::chrono::milliseconds wait);

} // namespace gearmod
