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

namespace {

// Whether the box about to be shown was put off once until a call of assistive technology was
// answered; ShowBox takes it back at once, so that a box shown inside this one is judged anew.
bool afterCall = false;

} // namespace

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
    if (!std::exchange(afterCall, false) && AnsweringAccessibilityCall()) {
        QTimer::singleShot(0, this, [this, icon, caption, text] {
            afterCall = true;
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
        LastPassFailed = false;
        failingField_ = 0;
        return true;
    } catch (const FloatError &error) {
        LastPassFailed = true;
        LastPassError = Shown("FloatOps", FloatError::MessageOf(error.fault()));
        // The labels still show the last pass that finished: no standard module is offered
        // for them until a pass finishes. The fields are named for the state they stand in.
        const Presentation shown = Present(Design, {.Failed = true, .LastFinished = &finished_});
        for (const Role role : Roles) {
            ShowHint(Result(role), Shown(shown.Result(role).Hint));
        }
        DescribeResults(shown);
        ShowFieldWords(shown);
        MarkModuleCandidates(false);
        ShowErrorBox(LastPassError + QLatin1Char('.'));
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
        Recalculate();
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
    Edit11->setText(QString::fromStdString(taken.Hardness));
    Edit10->setText(QString::fromStdString(taken.Contact));
    Edit9->setText(QString::fromStdString(taken.Bending));
    const bool finished = ApplyChange([row, &taken] { ApplyMaterial(row, taken); });
    // The report names the material while the design holds the row's values, also once an
    // estimate that failed with them is put right by another input.
    material_ = {.row = row,
                 .VHV = Design.VHV,
                 .SigmaHlim0 = Design.SigmaHlim0,
                 .SigmaFlim0 = Design.SigmaFlim0};
    return finished;
}

void TForm1::SchemeChosen(int32_t scheme) {
    const ChangeGuard guard(*this);
    Edit6->setText(QString::number(scheme));
    ApplyChange([scheme] { PickScheme(scheme); });
}

TForm1::Snapshot TForm1::TakeSnapshot() const {
    Snapshot s{.design = Design,
               .finished = finished_,
               .switches = switchesSettled_,
               .texts = {},
               .results = {},
               .lastPassFailed = LastPassFailed,
               .lastPassError = LastPassError,
               .failingField = failingField_,
               .valueTexts = valueTexts_,
               .told = told_,
               .toTell = toTell_};
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        s.texts.at(static_cast<std::size_t>(n - 1)) = Field(n)->text();
    }
    for (const Role role : Roles) {
        const QLabel *label = Result(role);
        s.results.at(static_cast<std::size_t>(role)) = {label->text(), label->toolTip(),
                                                        label->accessibleName(),
                                                        label->accessibleDescription()};
    }
    return s;
}

// The design state first, then what the window shows of it: the switches and the view, the
// field texts (the view writes some), the results and their words, the fields' words.
void TForm1::Restore(Snapshot &before) {
    Design = std::move(before.design);
    finished_ = std::move(before.finished);
    LastPassFailed = before.lastPassFailed;
    LastPassError = before.lastPassError;
    failingField_ = before.failingField;
    told_ = std::move(before.told);
    toTell_ = std::move(before.toTell);
    pendingSwitchError_.reset();
    ShowSwitches(before.switches);
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        Field(n)->setText(before.texts.at(static_cast<std::size_t>(n - 1)));
    }
    valueTexts_ = before.valueTexts;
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
    ShowFieldWords(Present(Design, {.Failed = LastPassFailed, .LastFinished = &finished_}));
    MarkModuleCandidates(!LastPassFailed);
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
