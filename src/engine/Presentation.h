#pragma once

#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Wording.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gearmod {

// What the main window shows of the design state, made here from the state alone, so that it
// reads the same wherever it is shown and is tested without a window: each result's text,
// tooltip, what a screen reader reads of it and whether it warns, each input field's name and
// hint, and what a reader is told when a change alters the results. The window only binds the
// results and fields to its controls.

// The results that the main window shows, by what each one is, in the order ShowResults
// writes them.
enum class Role { ModuleFromBending, ModuleFromContact, Module, FaceWidth, ConeFacewidthRatio };
inline constexpr std::size_t RoleCount = 5;
inline constexpr std::array<Role, RoleCount> Roles{Role::ModuleFromBending, Role::ModuleFromContact,
                                                   Role::Module, Role::FaceWidth,
                                                   Role::ConeFacewidthRatio};

// What a result is called, as assistive technology names it and the report labels it: the
// English text, marked for translation under the context "Presentation".
std::string_view ResultName(Role role);

// The range that the cone facewidth ratio psi_L of a bevel pair should keep; both bounds
// belong to it. Outside it the ratio's value blinks.
inline constexpr double LeastConeRatio = 0.25;
inline constexpr double GreatestConeRatio = 0.35;
// Whether the state's psi_L lies outside that range; a ratio that is not a number does.
bool ConeRatioOutsideRange(const DesignState &state);

// How many characters the place of each result holds in the main window: its value label
// stands before its unit (or the edge of its panel) with room for this many of the widest
// characters. A value whose fixed-point text is longer is shown in a shorter form that fits
// (FormatFitting). The governing module stands in a wider place than the two in the panels.
std::size_t ResultRoom(Role role);

// One result as the window shows it.
struct ResultView {
    std::string Text;      // the value as the label shows it: fixed-point, "4.079", where it fits
                           // in its place and reads as a value that may stand for it
    Wording Hint;          // the tooltip: for a module, the standard modules at or above it;
                           // assistive technology reads it as the result's description
    std::string_view Name; // what it is called: "Module from bending"
    // What a screen reader reads of the result, as its accessible name: the name, the value as
    // shown and the unit ("Module from bending 4.079 mm"); a ratio outside its range says so
    // ("Cone facewidth ratio 0.671, outside 0.25 to 0.35"); the governing module is read with
    // its standard modules ("Module 7.158 mm; standard 8 rank 1, 9 rank 2"), and its tooltip
    // tells what the pair gets with each (ModuleChoiceLines).
    Wording Reading;
    bool OutsideRange = false; // the value lies outside its range, and blinks
};

// One input field as the window names and describes it; the text it shows of its value is
// FieldText's, written where the window writes it (at start-up, on entering a view, and the
// scheme and KHbeta after every pass).
struct FieldView {
    const Wording *Name = nullptr; // its name for assistive technology (FieldName)
    const Wording *Hint = nullptr; // its tooltip and accessible description (FieldHint)
};

struct Presentation {
    std::array<ResultView, RoleCount> Results;
    std::array<FieldView, FieldCount> Fields; // field n at n - 1

    const ResultView &Result(Role role) const;
    const FieldView &Field(int field) const; // field 1..FieldCount
};

// How the last pass of the estimate ended. After a pass that ended in a floating-point error
// the window still shows the results of the last pass that finished; they then offer no
// standard module, since no finished estimate of the design stands behind them.
struct PassOutcome {
    bool Failed = false;
    // The state of the last pass that finished, when the last one failed; nullptr: the state
    // presented is that one.
    const DesignState *LastFinished = nullptr;
};

// The presentation of the design state. The results' texts come from the last pass that
// finished; whether the cone ratio warns, and the fields, follow the state as it is now.
Presentation Present(const DesignState &state, PassOutcome last = {});

// What the window has told a screen reader of its results, so that a reader hears of a change
// once, and not of every result of every pass.
struct ToldReader {
    std::string Module;  // the governing module as last told (at start: as first shown), in English
    bool Warned = false; // the cone ratio's warning was told, and the ratio has not come back
                         // within its range or out of sight since
};

// What a reader is told of a presentation after a change: the governing module when what it
// reads has changed, and the cone ratio's warning when the ratio, where the window shows it
// (ratioShown), has left its range, or its return when the ratio so warned of has come back
// within it. An empty text: nothing to tell.
struct Announcement {
    Wording Module;  // "Module 7.158 mm"
    Wording Warning; // "Cone facewidth ratio 0.671, outside 0.25 to 0.35", or on its return
                     // "Cone facewidth ratio 0.313, within 0.25 to 0.35"
};
// Brings `told` up to date with the presentation and gives what is new to it.
Announcement Announce(const Presentation &shown, bool ratioShown, ToldReader &told);

} // namespace gearmod
