/*
 * Presses a button on Return or Enter through an event filter that is the button's child and so
 * goes when the button does.
 */
#include "app/look/ButtonKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace gearmod {

namespace {

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton *button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter, for
        // one, passes on.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        // Repeats, and presses on a disabled button, click nothing but are still swallowed.
        if (!key->isAutoRepeat() && button_->isEnabled()) {
            button_->click();
        }
        return true;
    }

private:
    QAbstractButton *button_;
};

} // namespace

void PressWithEnter(QAbstractButton *button) {
    button->installEventFilter(new EnterPresses(button));
}

} // namespace gearmod
