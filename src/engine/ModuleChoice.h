#pragma once

#include "engine/Global.h"
#include "engine/StandardModules.h"
#include "engine/Wording.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gearmod {

// The standard module that the designer takes for the estimate, and what the pair gets with it.
//
// For the governing module as the window shows it, the smallest standard module of each rank at
// or above it. For each, by the estimate's own formulas solved for the chosen module m, with the
// facewidth ratio psi_m = b/m, the teeth numbers, the helix angle and the load kept: the face
// width, the diameters and distances of the pair, and how much of the allowed stresses the pair
// uses at m.
//
// The shares of the allowed stresses. The bending formula gives sigma_F ~ K_F*T1/(psi_m*z1*m^3)
// and the contact formula sigma_H^2 ~ K_H*T1/(psi_d1*d1^3) with d1 ~ m and psi_d1 free of m, so
// with the torque as the load sigma_F/sigma_FP = (mn_bend/m)^3 and sigma_H/sigma_HP =
// (mn_cont/m)^1.5: for cylindrical pairs, for the pinion with a rack, and for both virtual gears
// of a bevel pair (whose torque Tv1 or Tvm1, facewidth ratios and ratio 1 - 0.5*psi_L of the mean
// to the outer cone distance do not depend on m either). With the force in the rack as the load,
// the torque T1 = F2*d/2000 grows with the diameter, which grows with m: sigma_F ~ 1/m^2 and
// sigma_H ~ 1/m, so the shares are (mn_bend/m)^2 and (mn_cont/m)^1. Either share is 1 at the
// unrounded estimate.

struct StandardChoice {
    const NormalModule *Module = nullptr; // nullptr: the estimate lies above the rank's largest
    double FaceWidth = 0;                 // b = psi_m*m
    // The pinion's reference diameter: d1 = z1*m/cos(beta) for cylindrical pairs and the rack;
    // for a bevel pair, whose modules are at the back cone, the outer one, de1 = z1*m.
    double PinionDiameter = 0;
    double WheelDiameter = 0;  // cylindrical pairs: d2 = z2*m/cos(beta)
    double CentreDistance = 0; // cylindrical pairs: a = (z1 + z2)*m/(2*cos(beta))
    double ConeDistance = 0;   // bevel pairs: the outer cone distance Re = de1/(2*sin(delta1))
    double BendingShare = 0;   // sigma_F/sigma_FP at m
    double ContactShare = 0;   // sigma_H/sigma_HP at m
};

// The exponents of the shares: how the bending and the contact stress go with 1/m.
struct StressExponents {
    double Bending;
    double Contact;
};
StressExponents StressExponentsOf(const DesignState &state);

struct ModuleChoice {
    // The governing module as the window shows it, which the standard modules are chosen for,
    // as the module values' tooltips choose them. Not finite: no estimate.
    double Module = 0;
    int32_t GearingType = 0;
    std::array<StandardChoice, 2> Ranks; // rank 1, rank 2
};

// The choice for the state's governing module as the main window shows it (`shown`, the text of
// its result); the state holds the results of a finished pass.
ModuleChoice ChooseStandardModules(const DesignState &state, std::string_view shown);
// The same for the text that the main window shows of the state's governing module.
ModuleChoice ChooseStandardModules(const DesignState &state);

// The standard modules as a reader is told them beside the module: "standard 8 rank 1, 9 rank
// 2", "standard 100 rank 1, none in rank 2", "no standard module". Empty without an estimate.
// Marked under the context "ModuleChoice", as the tooltip's lines below.
Wording StandardModulesSaid(const ModuleChoice &choice);

// What the governing module's tooltip says of the choice, after its standard modules: a line for
// each rank that has one, "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, ..." and below it, set
// in, "  bending 13.3 % of σFP, contact 77.2 % of σHP". Empty without an estimate.
Wording ModuleChoiceLines(const ModuleChoice &choice);

// The lines of the report's rows of the choice (ModuleChoiceRows), which follow the lines of
// the estimate: its heading, the governing module, the material taken from the material table
// (where `material` names one), and for each rank its standard module and what the pair gets
// with it.
std::vector<std::string> ModuleChoiceReport(const DesignState &state, std::string_view material);

} // namespace gearmod
