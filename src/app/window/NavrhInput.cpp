#include "app/window/Navrh.h"

#include "app/look/CheckedAccessible.h"
#include "app/look/ShownText.h"

#include "engine/Global.h"
#include "engine/Inputs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcutEvent>

#include <optional>

namespace gearmod {

void TForm1::ConnectInputs() {
    for (QLineEdit *field : Edits()) {
        field->installEventFilter(this);
        // A text that the program writes (a pass, a switch, a pick, the start) is a value of the
        // design state. Qt marks the field modified for what the user types, pastes or drops,
        // but not for a text that assistive technology writes, which is the user's all the same.
        const auto n = static_cast<std::size_t>(FieldNumber(field) - 1);
        connect(field, &QLineEdit::textChanged, this, [this, field, n](const QString &text) {
            if (!field->isModified() && !WritingFromOutside()) {
                state_.ValueTexts.at(n) = text;
            }
        });
    }
    // Every other control that can take the focus gets it only through this window, after the
    // field being left has been committed; a refused field keeps the focus, and the click,
    // accelerator or Tab that would have moved it is dropped.
    focusControls_.clear();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus) {
            w->setFocusPolicy(Qt::TabFocus);
            focusControls_.append(w);
            if (FieldNumber(w) == 0) {
                w->installEventFilter(this);
            }
        }
    }
}

int TForm1::FieldNumber(const QObject *object) const {
    const auto edits = Edits();
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i] == object) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// The window's own focus widget: it still names the field while a message box or another
// window is active, and the next attempt to leave the field must commit it.
bool TForm1::FieldHasFocus() const {
    const QWidget *focus = focusWidget();
    return focus != nullptr && FieldNumber(focus) != 0 && focus->isEnabled();
}

// Commits the field that holds the focus before the focus leaves it by the user's doing.
bool TForm1::PreCommit() {
    return !FieldHasFocus() || CommitLeaving();
}

// Whether field n holds a text of the user's own: one that differs from the value of the design
// state that the field last showed, or one that was refused. A text typed and put back as it was
// is the shown value again.
bool TForm1::Edited(int n) const {
    if (n < 1 || n > static_cast<int>(FieldCount)) {
        return false;
    }
    const std::optional<QString> &shown = state_.ValueTexts.at(static_cast<std::size_t>(n - 1));
    return !shown.has_value() || Edit(n)->text() != *shown;
}

// Commits the field being left, when the user edited it: a field left as it showed its value
// is no input, and commits, recalculates and tells nothing (the K_Hbeta field would otherwise
// make its rounded estimate a given factor). So a field whose accepted value made the design
// fail, and which has held the focus once so that the user saw where the failure came from, lets
// the focus go when it is left again with the same text, and commits nothing anew: no value of
// this field may mend a failure that another input causes. The value stays in the design state,
// the design stays failed and the report refuses to print it.
bool TForm1::CommitLeaving() {
    return !Edited(state_.Design.ActiveField) || CommitField();
}

void TForm1::Edit1Enter() {
    const int n = FieldNumber(focusWidget());
    if (n != 0) {
        state_.Design.ActiveField = static_cast<uint16_t>(n);
    }
}

// Enter commits the field whether or not it was edited: it is the user's own request to take the
// text shown as the field's input (in the K_Hbeta field, to give the factor as shown).
void TForm1::Edit1KeyPress(QChar key) {
    if (key == QChar(13)) {
        CommitField();
    }
}

// Commits the field last entered, by its row of the field rules.
bool TForm1::CommitField() {
    const int n = state_.Design.ActiveField;
    if (n < 1 || n > static_cast<int>(FieldCount) || !Edit(n)->isEnabled()) {
        return true;
    }
    return Commit(n);
}

void TForm1::Refuse(QLineEdit *field, const QString &message) {
    ShowBox(QMessageBox::NoIcon, tr("  Error !"), message);
    // The refused number now stands in the field's variable: the failed commit that held the
    // focus before is no longer what the state holds.
    if (FieldNumber(field) == state_.FailingField) {
        state_.FailingField = 0;
    }
    // The focus may have gone already, to a control that the window does not watch: the
    // field takes it back.
    activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}

// An accepted value: its derived values, then the recalculation and the display. When that
// pass fails because of this value (the design was sound before it), the focus stays in the
// field for this one commit, so that the user sees where the failing estimate came from; the
// next attempt to leave with the same text lets it go (CommitLeaving). When the design already
// failed for another reason (a switch, another input), the value is kept and the user may move
// on to the input at fault.
bool TForm1::Accept(QLineEdit *field, const std::function<void()> &derive) {
    const bool designWasSound = !state_.LastPassFailed;
    if (ApplyChange(derive)) {
        return true;
    }
    const int n = FieldNumber(field);
    if (!designWasSound && state_.FailingField != n) {
        return true;
    }
    state_.FailingField = n;
    // As after a refusal, also when the focus has gone already.
    activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

namespace {

// Qt keeps every edit of a field for its undo until the field's text is set, so a field that is
// typed into all day long grows without bound. A committed text starts the field's history
// afresh; the text, the cursor and what the screen shows stay as they are.
void StartUndoAfresh(QLineEdit *field) {
    if (!field->isUndoAvailable()) {
        return;
    }
    const int cursor = field->cursorPosition();
    field->setText(field->text());
    field->setCursorPosition(cursor);
}

} // namespace

// Reads, stores and tests the text of field n by the field's rule. A refusal keeps the focus
// in the field; an accepted value derives its values on the one route of change. An accepted
// text is the field's value from then on, also when its pass failed (the design state holds it,
// and the user has seen the failure); a refused text stays the user's own, and leaving the field
// commits it again.
bool TForm1::Commit(int n) {
    const ChangeGuard guard(*this);
    QLineEdit *field = Edit(n);
    std::optional<QString> &shown = state_.ValueTexts.at(static_cast<std::size_t>(n - 1));
    StartUndoAfresh(field);
    if (const Refusal refusal = ReadFieldRefusal(state_.Design, n, field->text().toStdString());
        refusal.Message != nullptr) {
        shown.reset();
        Refuse(field, Shown(refusal.Said()));
        return false;
    }
    const bool goesOn = Accept(field, [this, n] { DeriveField(state_.Design, n); });
    shown = field->text();
    return goesOn;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // Most events (paints above all) concern no focus rule; let them pass at once.
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Shortcut:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    if (auto *field = qobject_cast<QLineEdit *>(watched); field != nullptr && FieldNumber(field)) {
        if (FilterField(field, event)) {
            return true;
        }
    } else if (auto *control = qobject_cast<QWidget *>(watched);
               control != nullptr && focusControls_.contains(control)) {
        if (FilterControl(control, event)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Events of the eleven fields: entering, leaving, Enter, Tab and Backtab.
bool TForm1::FilterField(QLineEdit *field, QEvent *event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // Coming back to the same field from another window changes nothing; a field that
        // receives the focus while a box or another window is active becomes the active field
        // all the same.
        Edit1Enter();
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            preCommitted_ || !field->isEnabled()) {
            return false;
        }
        // The focus left the field in a way not seen beforehand (a control that the window
        // does not watch, the program moving it): commit now. A refusal or a failing pass
        // takes the focus back into the field (Refuse, Accept).
        if (FieldNumber(field) == state_.Design.ActiveField) {
            CommitLeaving();
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A field with text selected copies its text; without, Ctrl+C copies the report.
        if (key->matches(QKeySequence::Copy) && !field->hasSelectedText()) {
            if (!key->isAutoRepeat()) { // a key held down copies once
                CopyReport();
            }
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Edit1KeyPress(QChar(13));
            return false; // not consumed; the window has no default button
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (CommitLeaving()) {
                const QScopedValueRollback<bool> committed(preCommitted_, true);
                focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                   !(key->modifiers() & Qt::ShiftModifier));
            }
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return FilterControl(field, event);
    default:
        return false;
    }
}

// A click, a context menu, a drop or an accelerator on any control that can take the focus:
// the field being left is committed first; a refusal drops the event, so the control neither
// gets the focus nor acts. A context menu or a drop is one more way to reach a control, and
// counts as a click on it.
bool TForm1::FilterControl(QWidget *control, QEvent *event) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press) {
        swallowedPress_ = nullptr;
    }
    // The rest of a click whose press was dropped is dropped with it: no menu opens, no middle
    // button pastes. (A release may never come when the box took the mouse; the next press
    // forgets the dropped one.)
    if (type == QEvent::MouseButtonRelease) {
        const bool swallowed = swallowedPress_ == control;
        if (swallowed) {
            swallowedPress_ = nullptr;
        }
        return swallowed;
    }
    if (type == QEvent::ContextMenu && swallowedPress_ == control &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse) {
        return true;
    }
    if (!press && type != QEvent::ContextMenu && type != QEvent::Drop && type != QEvent::Shortcut) {
        return false;
    }
    if (focusWidget() == control) {
        return false;
    }
    if (!PreCommit()) {
        if (press) {
            swallowedPress_ = control;
        }
        if (type == QEvent::Drop) {
            static_cast<QDropEvent *>(event)->ignore();
        }
        return true;
    }
    if (control->isEnabled() && control->isVisible()) {
        const QScopedValueRollback<bool> committed(preCommitted_, true);
        // Qt gives an option its focus first and checks it a moment later; a screen reader
        // then tells the option as not selected, and Orca speaks no later check of an option
        // that was not chosen by Space. Chosen by its accelerator, the option is checked
        // first and then given the focus.
        if (auto *option = qobject_cast<QRadioButton *>(control);
            option != nullptr && type == QEvent::Shortcut &&
            !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            option->click();
            option->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        control->setFocus(type == QEvent::Shortcut ? Qt::ShortcutFocusReason
                                                   : Qt::MouseFocusReason);
    }
    return false;
}

} // namespace gearmod
