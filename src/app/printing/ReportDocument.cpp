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

std::optional<QByteArray> ReportDocument::Pdf(const std::vector<std::string> &lines,
                                              const ReportPage &page) {
    QByteArray document;
    {
        QBuffer buffer(&document);
        if (!buffer.open(QIODevice::WriteOnly) || !Write(lines, page, buffer)) {
            return std::nullopt;
        }
    }
    return document;
}

bool ReportDocument::Write(const std::vector<std::string> &lines, const ReportPage &page,
                           QIODevice &out) {
    QPdfWriter writer(&out);
    writer.setResolution(Resolution);
    writer.setTitle(Title());
    writer.setPageLayout(
        QPageLayout(QPageSize(Sheet), QPageLayout::Portrait, page.margins, QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    // The one place where the report's lines meet the page.
    TextPrinter device(painter, [&writer] { return writer.newPage(); });
    const bool written = WriteReportRows(device, ReportOfLines(lines));
    return painter.end() && written;
}

} // namespace gearmod
