#include "Navrh.h"

#include "Global.h"
#include "Report.h"
#include "TextPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <string>
#include <vector>

namespace {

// Prints the report's lines on the default printer in the printing facility's own font, with
// no dialog and no preview. Returns an empty text when the job was handed to the printer,
// otherwise what went wrong, for the error box.
QString PrintOnDefaultPrinter(const std::vector<std::string> &lines) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return QStringLiteral(
            "No default printer is set up. Printing needs a default printer (CUPS).");
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(QStringLiteral("Preliminary Estimation of the Module"));

    QPainter painter;
    if (!painter.begin(&printer)) {
        return QStringLiteral("The printer \"%1\" could not be opened for printing.")
            .arg(info.printerName());
    }
    TextPrinter device(painter, [&printer] { return printer.newPage(); });
    for (const std::string &line : lines) {
        if (!device.WriteLine(QString::fromUtf8(line))) {
            // Half a report is no report: cancel the job where the printer allows it.
            printer.abort();
            painter.end();
            return QStringLiteral("The printer \"%1\" could not start a new page; the report "
                                  "was not printed completely.")
                .arg(info.printerName());
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return QStringLiteral("The print job on the printer \"%1\" could not be finished.")
            .arg(info.printerName());
    }
    // Ending the painter hands the document to CUPS, but Qt drops CUPS's answer, so a queue
    // that refuses the job, or a scheduler that went away meanwhile, would pass unnoticed.
    // CUPS keeps the status of the last request made on this thread: that hand-over.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        QString reason = QString::fromUtf8(cupsLastErrorString());
        if (!reason.endsWith(QLatin1Char('.'))) {
            reason += QLatin1Char('.');
        }
        return QStringLiteral("The printer \"%1\" did not take the print job: %2")
            .arg(info.printerName(), reason);
    }
    return {};
}

} // namespace

void TForm1::Button8Click() {
    QString failure;
    if (LastPassFailed) {
        // The results on hand belong to no finished pass: printing them would present a
        // wrong estimate as valid.
        failure = LastPassError + QLatin1Char('.');
    } else {
        failure = PrintOnDefaultPrinter(ReportLines(Design, windowTitle().toStdString()));
    }
    if (failure.isEmpty()) {
        return;
    }
    ShowErrorBox(failure);
}
