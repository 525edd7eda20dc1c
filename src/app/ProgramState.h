#pragma once

#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace gearmod {

// The material row whose values the design took from the material table: the report names the
// material while the design still holds them.
struct MaterialTaken {
    uint16_t row = 0; // 0: no material from the table
    double VHV = 0, SigmaHlim0 = 0, SigmaFlim0 = 0;
};

// The state of the program: the design under estimation and what the main window keeps of it
// between events. The program's main owns the one it runs on and hands it to the main window;
// a test makes as many as it needs. It is a plain value, so that a change that fails for
// anything but a floating-point error puts it back by assigning a copy taken before the change.
struct ProgramState {
    DesignState Design;
    // The design state of the last pass that finished: the result labels show its results.
    DesignState Finished;
    // Whether the last guarded action ended in a floating-point error, and its message. The
    // results then belong to no finished pass, and the report refuses to print them.
    bool LastPassFailed = false;
    QString LastPassError;
    // The field whose accepted value made a sound design fail, while the design still fails
    // (0: none, or the failure came from elsewhere).
    int FailingField = 0;
    // The text each field showed as the last value of the design state it was given (written by
    // the program or committed and accepted); none while its text is refused.
    std::array<std::optional<QString>, FieldCount> ValueTexts;
    // Which switches are checked, as of the last change that finished or was put back.
    std::array<bool, 7> SwitchesSettled{};
    // What a screen reader was last told of the results, and the presentation that a pending
    // notification tells.
    ToldReader Told;
    std::optional<Presentation> ToTell;
    MaterialTaken Material;
};

} // namespace gearmod
