#pragma once

#include "app/ProgramState.h"
#include "app/Startup.h"
#include "engine/Global.h"

#include <algorithm>
#include <memory>

namespace gearmod {

// The program that a window test runs, as main runs it: a program state of the test's own and
// the windows made on it. The state outlives the windows, so that a test still reads what a
// program left once its windows are gone, and the next windows start on it again.
struct TestProgram {
    ProgramState State;
    std::unique_ptr<ProgramWindows> Windows;
};

inline TestProgram &RunningProgram() {
    static TestProgram program;
    return program;
}

// The state of the program under test, and its windows.
inline ProgramState &State() {
    return RunningProgram().State;
}
inline ProgramWindows &Windows() {
    return *RunningProgram().Windows;
}

// Creates the program's windows on the test's state, with what the main window keeps of the
// state between events as a new window starts with it; the design stays as the test set it.
inline void CreateWindows() {
    TestProgram &program = RunningProgram();
    const DesignState design = program.State.Design;
    program.State = ProgramState{};
    program.State.Design = design;
    program.Windows = std::make_unique<ProgramWindows>(program.State);
}

// Destroys the windows again.
inline void DestroyWindows() {
    RunningProgram().Windows.reset();
}

// Whether every field of the main window holds a value it was given or that it accepted: no
// field holds a text that its last commit refused.
inline bool NoRefusedText() {
    const auto &texts = State().ValueTexts;
    return std::all_of(texts.begin(), texts.end(),
                       [](const auto &text) { return text.has_value(); });
}

// Shows the main window, as the program does at start.
inline void ShowMainWindow() {
    Windows().ShowMainWindow();
}

} // namespace gearmod
