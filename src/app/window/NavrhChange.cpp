#include "app/window/Navrh.h"

#include "app/look/AccessibilityBusGuard.h"
#include "app/look/ShownText.h"
#include "app/look/WindowLook.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"
#include "engine/Vypocet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <utility>

// The route of a change and what guards it: the floating-point guard and its error box, the one
// message box of the window, the writers of the pickers, and the guard that puts a change back
// whole when anything else ends it.

namespace gearmod {

void TForm1::ShowErrorBox(const QString &text) {
    ShowBox(QMessageBox::Critical, ApplicationTitle(), text);
}

// One box serves every message of the main window, shown again with each one's icon, caption
// and text. A box made anew for each message would be a window of its own whose pictures the
// style caches under keys of their own (its button's face, its button's icon), which Qt's
// pixmap cache keeps, the keys even after it has let the pictures go: some 2 kB for every
// message, without end. A message that comes while the box is open gets a box of its own.
void TForm1::ShowBox(QMessageBox::Icon icon, const QString &caption, const QString &text) {
    // A call of assistive technology (giving a control the focus, pressing a button) is answered
    // first; the box shows as soon as the program is back from it (or, where the call runs a
    // loop of events of its own, at the loop's next turn: the box is put off once).
    if (!std::exchange(boxPutOff_, false) && AnsweringAccessibilityCall()) {
        QTimer::singleShot(0, this, [this, icon, caption, text] {
            boxPutOff_ = true;
            ShowBox(icon, caption, text);
        });
        return;
    }
    if (box_ != nullptr && box_->isVisible()) {
        QMessageBox nested(icon, caption, text, QMessageBox::Ok, this);
        nested.exec();
        return;
    }
    if (box_ == nullptr) {
        box_ = new QMessageBox(icon, caption, text, QMessageBox::Ok, this);
    } else {
        box_->setIcon(icon);
        box_->setWindowTitle(caption);
        box_->setText(text);
    }
    // Centred on the main window each time, wherever that stands now.
    box_->setAttribute(Qt::WA_Moved, false);
    box_->exec();
}

bool TForm1::Guarded(const std::function<void()> &action) {
    try {
        action();
        state_.LastPassFailed = false;
        state_.FailingField = 0;
        return true;
    } catch (const FloatError &error) {
        state_.LastPassFailed = true;
        state_.LastPassError = Shown("FloatOps", FloatError::MessageOf(error.fault()));
        // The labels still show the last pass that finished: no standard module is offered
        // for them until a pass finishes. The fields are named for the state they stand in.
        const Presentation shown =
            Present(state_.Design, {.Failed = true, .LastFinished = &state_.Finished});
        for (const Role role : Roles) {
            ShowHint(Result(role), Shown(shown.Result(role).Hint));
        }
        DescribeResults(shown);
        ShowFieldWords(shown);
        MarkModuleCandidates(false);
        ShowErrorBox(state_.LastPassError + QLatin1Char('.'));
        // Back to the main window, unless the action came from a modal window still open.
        if (QApplication::activeModalWidget() == nullptr) {
            activateWindow();
        }
        return false;
    }
}

bool TForm1::ApplyChange(const std::function<void()> &write) {
    const auto pass = [&write, this] {
        write();
        Recalculate(state_.Design);
        ShowResults();
    };
    if (switchDepth_ > 0) {
        try {
            pass();
            return true;
        } catch (const FloatError &error) {
            if (!pendingSwitchError_) {
                pendingSwitchError_ = error;
            }
            return false;
        }
    }
    return Guarded(pass);
}

// The fields show the taken texts as they are; their own checks are not run, since the table
// holds only valid numbers.
bool TForm1::MaterialChosen(uint16_t row, const QString &hardness, const QString &contact,
                            const QString &bending) {
    const ChangeGuard guard(*this);
    const MaterialTexts taken =
        TakeMaterial(hardness.toStdString(), contact.toStdString(), bending.toStdString());
    Edit(Field::Hardness)->setText(QString::fromStdString(taken.Hardness));
    Edit(Field::ContactLimit)->setText(QString::fromStdString(taken.Contact));
    Edit(Field::BendingLimit)->setText(QString::fromStdString(taken.Bending));
    const bool finished = ApplyChange([this, &taken] { ApplyMaterial(state_.Design, taken); });
    // The report names the material while the design holds the row's values, also once an
    // estimate that failed with them is put right by another input.
    state_.Material = {.row = row,
                       .VHV = state_.Design.VHV,
                       .SigmaHlim0 = state_.Design.SigmaHlim0,
                       .SigmaFlim0 = state_.Design.SigmaFlim0};
    return finished;
}

void TForm1::SchemeChosen(int32_t scheme) {
    const ChangeGuard guard(*this);
    Edit(Field::Scheme)->setText(QString::number(scheme));
    ApplyChange([this, scheme] { PickScheme(state_.Design, scheme); });
}

TForm1::Snapshot TForm1::TakeSnapshot() const {
    Snapshot s{.state = state_, .texts = {}, .results = {}};
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        s.texts.at(static_cast<std::size_t>(n - 1)) = Edit(n)->text();
    }
    for (const Role role : Roles) {
        const QLabel *label = Result(role);
        s.results.at(static_cast<std::size_t>(role)) = {label->text(), label->toolTip(),
                                                        label->accessibleName(),
                                                        label->accessibleDescription()};
    }
    return s;
}

// The program state first, then what the window shows of it: the switches and the view, the
// field texts (the view writes some), the results and their words, the fields' words. The texts
// written on the way leave their marks in the fields' value texts, which the copy's replace.
void TForm1::Restore(Snapshot &before) {
    state_ = before.state;
    pendingSwitchError_.reset();
    ShowSwitches(state_.SwitchesSettled);
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        Edit(n)->setText(before.texts.at(static_cast<std::size_t>(n - 1)));
    }
    state_.ValueTexts = before.state.ValueTexts;
    for (const Role role : Roles) {
        QLabel *label = Result(role);
        const ResultShown &shown = before.results.at(static_cast<std::size_t>(role));
        label->setText(shown.text);
        label->adjustSize();
        SetHint(label, shown.hint);
        label->setAccessibleName(shown.name);
        label->setAccessibleDescription(shown.description);
    }
    fieldWordsShown_ = {};
    ShowFieldWords(Present(state_.Design,
                           {.Failed = state_.LastPassFailed, .LastFinished = &state_.Finished}));
    MarkModuleCandidates(!state_.LastPassFailed);
}

TForm1::ChangeGuard::ChangeGuard(TForm1 &window)
    : window_(window), before_(window.TakeSnapshot()), exceptions_(std::uncaught_exceptions()) {}

TForm1::ChangeGuard::~ChangeGuard() {
    if (std::uncaught_exceptions() == exceptions_) {
        window_.SettleSwitches();
        return;
    }
    // Putting the window back may fail in the same way; the first failure is the one that
    // goes on to be shown.
    try {
        window_.Restore(before_);
    } catch (...) {
        std::fputs("gearmod: the window could not be put back after a failed change\n", stderr);
    }
}
} // namespace gearmod
