#pragma once

#include "engine/Report.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include <optional>

class QIODevice;

namespace gearmod {

// Where the report goes on its sheet: within the printer's margins for the sheet, or 10 points
// where the printer names none, as Qt's print engine lays out a page for a printer. In points.
struct ReportPage {
    QMarginsF margins{10, 10, 10, 10};
};

// The report as a document: its pages laid out on the report's sheet, whatever the printer, as
// a PDF, titled as its print job is named. The same pages go to the printer and to a file.
class ReportDocument {
    Q_DECLARE_TR_FUNCTIONS(gearmod::ReportDocument)

public:
    // The sheet every page is laid out on: the printer is asked for it with the job, and its
    // margins are looked for among the printer's media by its size.
    static constexpr QPageSize::PageSizeId Sheet = QPageSize::A4;

    // The document's title: the print job's name, the PDF's title and the name of its file.
    static QString Title();

    // The pages of the report as a PDF document, within the page's margins. Half a report
    // is no report: nothing when it could not be laid out whole. On the user-interface thread:
    // the fonts need the application.
    static std::optional<QByteArray> Pdf(const Report &report, const ReportPage &page);

private:
    static bool Write(const Report &report, const ReportPage &page, QIODevice &out);
};

} // namespace gearmod
