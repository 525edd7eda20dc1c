#pragma once

#include <cstdint>

namespace gearmod {

// The design state of the gear pair under estimation: inputs, coefficients, derived values,
// results, the intermediates of the bevel computation and the input field last entered. The
// engine's routines take the state they work on by reference; the program owns one (in its
// ProgramState), a test makes as many as it needs.
//
// Units: lengths in mm, torque in N·m, force in N, stresses in MPa, hardness in Vickers units,
// angles in radians.
struct DesignState {
    double VHV = 0;           // surface hardness of the pinion
    double SigmaHlim0 = 0;    // fatigue contact limit of the pinion material
    double SigmaFlim0 = 0;    // fatigue bending limit of the pinion material
    double SigmaFP = 0;       // allowed bending stress
    double SigmaHP = 0;       // allowed contact stress
    double mn_bend = 0;       // normal module from bending
    double mn_cont = 0;       // normal module from contact
    double d1 = 0;            // reference diameter of the pinion
    double KA = 0;            // application factor
    double KF = 0;            // load factor of the bending formula
    double KH = 0;            // load factor of the contact formula
    double KHbeta = 0;        // face load distribution factor
    double b = 0;             // relevant face width
    double mn = 0;            // governing normal module
    double u = 0;             // gear ratio z2/z1
    double T1 = 0;            // torque of the pinion
    double beta = 0;          // helix angle at the reference cylinder
    double z1 = 0;            // number of teeth of the pinion
    double z2 = 0;            // number of teeth of the wheel; 100000 stands for the rack
    double psi_m = 0;         // facewidth ratio b/mn
    double psi_d1 = 0;        // facewidth ratio b/d1
    double zv1 = 0;           // virtual number of teeth of the bevel pinion
    double dv1 = 0;           // reference diameter of the virtual pinion at the back cone
    double delta1 = 0;        // reference cone angle of the bevel pinion
    double Tv1 = 0;           // torque of the virtual pinion at the back cone
    double Tvm1 = 0;          // torque of the virtual pinion at the midst of the width
    double psi_dv1 = 0;       // facewidth ratio of the virtual pinion at the back cone
    double psi_dvm1 = 0;      // facewidth ratio of the virtual pinion at the midst of the width
    double psi_mm = 0;        // facewidth ratio related to the mean normal module
    double mnm_bend = 0;      // mean normal module from bending
    double dvm1 = 0;          // mean reference diameter of the virtual pinion
    double mnm_cont = 0;      // mean normal module from contact
    double psi_L = 0;         // bevel facewidth ratio b/Re
    double F2 = 0;            // force in the rack
    int32_t GearingType = 0;  // 1 cylindrical, 3 bevel, 4 rack
    int32_t Scheme = 0;       // transmission scheme number 1..7
    int32_t fF = 0;           // coefficient of the bending formula
    int32_t fH = 0;           // coefficient of the contact formula: 770 spur, 690 helical
    int32_t VirtualGear = 0;  // bevel: 1 at the back cone, 2 at the midst of the width
    uint16_t ActiveField = 0; // input field 1..FieldCount that last received the focus
    bool KHbetaGiven = false; // KHbeta was typed in and is not re-estimated
    bool ForceInput = false;  // rack: the load is the force F2 instead of the torque T1
};

// The value z2 holds for a rack, shown and printed as "oo".
inline constexpr double RackTeeth = 100000;

// What the program starts with, and a choice of gearing type afresh: a wheel of 40 teeth and
// transmission scheme 3, or scheme 1 for bevel gears.
inline constexpr double DefaultWheelTeeth = 40;
inline constexpr int32_t DefaultScheme = 3;
inline constexpr int32_t DefaultBevelScheme = 1;

// The gearing types, as GearingType holds them.
inline constexpr int32_t CylindricalGears = 1; // spur and helical
inline constexpr int32_t BevelGears = 3;       // straight teeth, shafts at right angles
inline constexpr int32_t RackAndPinion = 4;    // a pinion with a rack

// Where the virtual cylindrical gear of a bevel pair is taken, as VirtualGear holds it.
inline constexpr int32_t AtBackCone = 1;
inline constexpr int32_t AtMidstOfWidth = 2;

// Gives every value its start-up value and makes the first pass of Recalculate, so that the
// state holds the results of the default inputs before any window exists.
void InitDesignState(DesignState &s);

// psi_d1 := cos(beta)·psi_m/z1. Whoever changes z1, beta or psi_m derives it in the same step.
// It is derived as it comes, also from an angle that is not a number, so that the next pass
// fails on it rather than on a value of an earlier angle.
void DerivePsiD1(DesignState &s);

} // namespace gearmod
