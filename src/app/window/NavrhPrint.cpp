#include "app/window/Navrh.h"

#include "app/look/Announcer.h"
#include "app/printing/SaveAsPdf.h"
#include "engine/Global.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

namespace gearmod {

namespace {

// Marks a box of a print (or its file dialog) as open for as long as it lives. A press then
// does nothing: the box was made modal to keep the window from being used, but an
// accessibility client may still press the button.
auto Answering(bool &open) {
    open = true;
    return qScopeGuard([&open] { open = false; });
}

} // namespace

void TForm1::ConnectPrinting() {
    connect(&printing_, &PrintSession::NotPrinted, this, &TForm1::NotPrinted);
}

void TForm1::Button8Click() {
    if (answeringPrint_ || printing_.UnderWay()) {
        return;
    }
    if (state_.LastPassFailed) {
        // The results on hand belong to no finished pass: printing them would present a
        // wrong estimate as valid.
        const auto open = Answering(answeringPrint_);
        ShowErrorBox(state_.LastPassError + QLatin1Char('.'));
        return;
    }
    // The window goes on while the printing service is asked; a failure comes back with the
    // report of the press: the design may have changed since.
    Report report = ReportOfDesign();
    // A report printed once, or that may have been, is printed again only when the user wants
    // another copy.
    bool uncertain = false;
    if (const std::optional<QTime> printed = printing_.WhenPrinted(report, &uncertain)) {
        const auto open = Answering(answeringPrint_);
        const QString question = uncertain
                                     ? tr("The report may have been printed at %1. Print it again?")
                                     : tr("The report was printed at %1. Print it again?");
        const QMessageBox::StandardButton again = QMessageBox::question(
            this, ApplicationTitle(), question.arg(printed->toString(QStringLiteral("hh:mm"))),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (again != QMessageBox::Yes) {
            return;
        }
    }
    printing_.Print(std::move(report));
}

void TForm1::NotPrinted(const PrintFailure &failure, const Report &report) {
    const auto open = Answering(answeringPrint_);
    if (!failure.noPrinter) {
        ShowErrorBox(failure.text);
        return;
    }
    // With no printer to mend, the report can go to a file instead.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), failure.text, QMessageBox::Ok, this);
    QPushButton *save = box.addButton(tr("Save as PDF\u2026"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() != save) {
        return;
    }
    QString saved;
    const QString notSaved = SaveReportAsPdf(this, report, &saved);
    if (!notSaved.isEmpty()) {
        ShowErrorBox(notSaved);
    } else if (!saved.isEmpty() && ReaderListens()) {
        // Where the file went, told as the window tells its results.
        const QString name = QStringLiteral("printAnnouncer");
        auto *announcer = findChild<Announcer *>(name, Qt::FindDirectChildrenOnly);
        if (announcer == nullptr) {
            announcer = new Announcer(this);
            announcer->setObjectName(name);
        }
        announcer->Announce(tr("Report saved as %1").arg(QDir::toNativeSeparators(saved)));
    }
}

} // namespace gearmod
