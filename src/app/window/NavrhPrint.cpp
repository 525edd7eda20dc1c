#include "app/window/Navrh.h"

#include "app/printing/PrintJob.h"
#include "engine/Global.h"
#include "engine/Report.h"

namespace gearmod {

void TForm1::Button8Click() {
    if (LastPassFailed) {
        // The results on hand belong to no finished pass: printing them would present a
        // wrong estimate as valid.
        ShowErrorBox(LastPassError + QLatin1Char('.'));
        return;
    }
    // The window goes on while the printing service is asked; a failure comes back here.
    PrintReport(this, ReportLines(Design, windowTitle().toStdString()),
                [this](const QString &failure) { ShowErrorBox(failure); });
}

} // namespace gearmod
