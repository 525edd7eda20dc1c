#include "app/window/Navrh.h"

#include "app/Startup.h"
#include "app/look/Announcer.h"
#include "app/look/ShownText.h"
#include "app/pages/Moduly.h"
#include "app/tables/MaterialTable.h"
#include "engine/Global.h"
#include "engine/ModuleChoice.h"
#include "engine/Report.h"
#include "engine/ReportText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

// The report on the clipboard, for a calculation note or a mail: the same lines as the print,
// as plain text, and its rows as an HTML table, in the user's language. And what the module
// table marks of the estimate.

namespace gearmod {

// Ctrl+C reaches the action wherever the focus is but in a field: a field takes the key for
// its own copy, and its filter hands the key on when the field has no text selected.
void TForm1::CreateCopyAction() {
    copyAction_ = new QAction(tr("&Copy"), this);
    copyAction_->setObjectName(QStringLiteral("CopyReport"));
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WindowShortcut);
    // A key held down copies once.
    copyAction_->setAutoRepeat(false);
    connect(copyAction_, &QAction::triggered, this, &TForm1::CopyReport);
    addAction(copyAction_);
}

// The window's own menu, where a right click falls outside the fields (each field has its own).
void TForm1::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ReportMenu"));
    menu.addAction(copyAction_);
    menu.exec(event->globalPos());
}

std::string TForm1::MaterialName() const {
    if (state_.Material.row == 0 || state_.Design.VHV != state_.Material.VHV ||
        state_.Design.SigmaHlim0 != state_.Material.SigmaHlim0 ||
        state_.Design.SigmaFlim0 != state_.Material.SigmaFlim0) {
        return {};
    }
    // As the material table shows them: the label and the treatment in the user's language.
    return (ShownMaterialText(2, state_.Material.row) + QStringLiteral(", ") +
            ShownMaterialText(3, state_.Material.row))
        .toStdString();
}

namespace {

// A text of the report in the user's language.
std::string Translated(const Phrase &phrase) {
    return Shown(phrase).toStdString();
}

} // namespace

Report TForm1::ReportOfDesign() const {
    return TranslatedReport(ReportRows(state_.Design, windowTitle().toStdString(), MaterialName()),
                            Translated);
}

// The field in focus is committed first, as a press of "&Print" commits it; a refused field
// keeps the focus and nothing is copied. A design whose estimate failed is not copied either.
void TForm1::CopyReport() {
    if (!PreCommit()) {
        return;
    }
    if (state_.LastPassFailed) {
        ShowErrorBox(state_.LastPassError + QLatin1Char('.'));
        return;
    }
    const Report report = ReportRows(state_.Design, windowTitle().toStdString(), MaterialName());
    auto *data = new QMimeData;
    data->setText(QString::fromStdString(ReportPlainText(ReportLines(report, Translated))));
    data->setHtml(
        QString::fromStdString(ReportHtml(report, windowTitle().toStdString(), Translated)));
    QGuiApplication::clipboard()->setMimeData(data);
    if (ReaderListens()) {
        if (copyAnnouncer_ == nullptr) {
            copyAnnouncer_ = new Announcer(this);
        }
        copyAnnouncer_->Announce(tr("Report copied"));
    }
}

void TForm1::MarkModuleCandidates(bool estimate, std::string_view shown) {
    if (windows_.Tabulka_modulu == nullptr) {
        return;
    }
    std::array<const NormalModule *, 2> candidates{};
    if (estimate) {
        const ModuleChoice choice = shown.empty() ? ChooseStandardModules(state_.Finished)
                                                  : ChooseStandardModules(state_.Finished, shown);
        for (std::size_t rank = 0; rank < candidates.size(); ++rank) {
            candidates.at(rank) = choice.Ranks.at(rank).Module;
        }
    }
    windows_.Tabulka_modulu->MarkCandidates(candidates);
}

} // namespace gearmod
