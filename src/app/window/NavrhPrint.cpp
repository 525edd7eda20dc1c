#include "app/window/Navrh.h"

#include "app/printing/PrintJob.h"
#include "engine/Global.h"
#include "engine/Report.h"

#include <QMessageBox>
#include <QPushButton>

namespace gearmod {

void TForm1::Button8Click() {
    if (LastPassFailed) {
        // The results on hand belong to no finished pass: printing them would present a
        // wrong estimate as valid.
        ShowErrorBox(LastPassError + QLatin1Char('.'));
        return;
    }
    // The window goes on while the printing service is asked; a failure comes back here, with
    // the report of the press: the design may have changed since.
    std::vector<std::string> lines = ReportLines(Design, windowTitle().toStdString());
    PrintReport(this, lines, [this, lines](const PrintFailure &failure) {
        if (!failure.noPrinter) {
            ShowErrorBox(failure.text);
            return;
        }
        // With no printer to mend, the report can go to a file instead.
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(), failure.text, QMessageBox::Ok,
                        this);
        QPushButton *save =
            box.addButton(QStringLiteral("Save as PDF\u2026"), QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
        if (box.clickedButton() == save) {
            const QString notSaved = SaveReportAsPdf(this, lines);
            if (!notSaved.isEmpty()) {
                ShowErrorBox(notSaved);
            }
        }
    });
}

} // namespace gearmod
