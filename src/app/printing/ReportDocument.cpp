#include "app/printing/ReportDocument.h"

#include "app/printing/TextPrinter.h"
#include "engine/Report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace gearmod {

namespace {

// The resolution the report is laid out at: that of a printer in Qt's high-resolution mode.
constexpr int Resolution = 1200;

} // namespace

QString ReportDocument::Title() {
    return tr("Preliminary Estimation of the Module");
}

std::optional<QByteArray> ReportDocument::Pdf(const Report &report, const ReportPage &page) {
    QByteArray document;
    {
        QBuffer buffer(&document);
        if (!buffer.open(QIODevice::WriteOnly) || !Write(report, page, buffer)) {
            return std::nullopt;
        }
    }
    return document;
}

bool ReportDocument::Write(const Report &report, const ReportPage &page, QIODevice &out) {
    QPdfWriter writer(&out);
    writer.setResolution(Resolution);
    writer.setTitle(Title());
    writer.setPageLayout(
        QPageLayout(QPageSize(Sheet), QPageLayout::Portrait, page.margins, QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    // The one place where the report meets the page.
    TextPrinter device(painter, [&writer] { return writer.newPage(); });
    const bool written = WriteReportRows(device, report);
    return painter.end() && written;
}

} // namespace gearmod
