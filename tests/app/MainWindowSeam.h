#pragma once

#include "app/window/Navrh.h"

#include <functional>

namespace gearmod {

// What the window tests reach of the main window beyond its controls and their accessible
// interfaces: the floating-point guard, to make an action fail at will; whether the last pass
// failed; the blinking of the cone ratio, tick by tick rather than at the timer's pace; and
// whether a screen reader listens, which the offscreen platform never has.
struct MainWindowSeam {
    static bool Guarded(const std::function<void()> &action) { return Form1->Guarded(action); }
    static bool PassFailed() { return Form1->LastPassFailed; }
    static void Timer1Timer() { Form1->Timer1Timer(); }
    static bool Blinking() { return Form1->BlinkState; }
    static void ReaderListens(bool listens) {
        Form1->ReaderListens = [listens] { return listens; };
    }
};

} // namespace gearmod
