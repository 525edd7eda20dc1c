#pragma once

class QAbstractButton;

namespace gearmod {

// Enter and the keypad's Enter press a focused button, as Space does (a window that is not a
// dialog has no default button that would take them). A key held down presses it once.
void PressWithEnter(QAbstractButton *button);

} // namespace gearmod
