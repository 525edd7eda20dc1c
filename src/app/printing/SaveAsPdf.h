#pragma once

#include "engine/Report.h"

#include <QString>

class QWidget;

namespace gearmod {

// Saves the report as a PDF file instead of printing it: asks for the file with the desktop's
// file dialog, proposing the report's title with ".pdf" in the user's documents folder (the
// home folder where there is none), and writes there the pages that a printer without margins
// of its own would have been sent, titled as the print job is, with the fonts embedded. Returns
// the text for an error box when the file could not be written; nothing when it was, or when
// the user chose no file. A file that cannot be written whole is not written at all: a file of
// the name that was there stays as it was. The file written, if any, goes to `saved`.
QString SaveReportAsPdf(QWidget *owner, const Report &report, QString *saved = nullptr);

} // namespace gearmod
