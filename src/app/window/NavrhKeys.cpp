#include "app/window/Navrh.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace gearmod {

// The desktop's standard keys, beside the accelerators of the captions: Ctrl+P prints as "Print"
// does, Ctrl+Q ends as "End" does, and F1 opens the help of the field in focus, as the "Help"
// button of its row does. A key is taken as a click on its button is: the field in focus is
// committed first, and a refused text keeps the focus and stops the key; the focus stays where
// it is. A key held down acts once.
void TForm1::ConnectStandardKeys() {
    // The keys themselves, not Qt's standard keys of the platform theme: those leave Quit
    // unbound on some platforms.
    const std::pair<QKeySequence, void (TForm1::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), &TForm1::PrintKey},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::QuitKey},
        {QKeySequence(Qt::Key_F1), &TForm1::HelpKey},
    };
    for (const auto &[key, handler] : keys) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, handler);
    }
}

void TForm1::PrintKey() {
    PressByKey(PushButton(Button::Print));
}

void TForm1::QuitKey() {
    PressByKey(PushButton(Button::End));
}

// The rows with a help window (psi_m, KHbeta and KA: their button in the window's table).
// Elsewhere F1 does nothing, and commits nothing either.
void TForm1::HelpKey() {
    const int n = FieldNumber(focusWidget());
    if (n == 0) {
        return;
    }
    const Button help =
        controls::Controls.at(controls::FieldRows.at(static_cast<std::size_t>(n - 1))).help;
    if (help == Button{}) {
        return;
    }
    PressByKey(PushButton(help));
}

// The button's own handler, once the field in focus is committed; a disabled button does
// nothing, as it does for a click.
void TForm1::PressByKey(QPushButton *button) {
    if (PreCommit()) {
        button->click();
    }
}

} // namespace gearmod
