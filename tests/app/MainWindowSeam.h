#pragma once

#include "TestProgram.h"
#include "app/window/Navrh.h"

#include <functional>

namespace gearmod {

// What the window tests reach of the main window beyond its controls and their accessible
// interfaces: the floating-point guard, to make an action fail at will; whether the last pass
// failed; the blinking of the cone ratio, tick by tick rather than at the timer's pace; and
// whether a screen reader listens, which the offscreen platform never has.
struct MainWindowSeam {
    static bool Guarded(const std::function<void()> &action) {
        return Windows().Form1->Guarded(action);
    }
    static bool PassFailed() { return Windows().Form1->state_.LastPassFailed; }
    static void Timer1Timer() { Windows().Form1->Timer1Timer(); }
    static bool Blinking() { return Windows().Form1->BlinkState; }
    static void ReaderListens(bool listens) {
        Windows().Form1->ReaderListens = [listens] { return listens; };
    }
};

} // namespace gearmod
