#include "engine/Global.h"

#include "engine/Vypocet.h"

#include <cmath>

namespace gearmod {

void InitDesignState(DesignState &s) {
    s = DesignState{};
    s.GearingType = CylindricalGears;
    // Never used by a computation: choosing the bevel type sets the back cone first.
    s.VirtualGear = AtMidstOfWidth;
    s.fF = 18;
    s.fH = 770;
    s.z1 = 20;
    s.z2 = DefaultWheelTeeth;
    s.beta = 0;
    s.T1 = 500;
    s.psi_m = 15;
    s.Scheme = DefaultScheme;
    s.KA = 1.5;
    s.SigmaFlim0 = 400;
    s.SigmaHlim0 = 700;
    s.VHV = 200;
    s.KHbetaGiven = false;
    s.ForceInput = false;
    DerivePsiD1(s);
    Recalculate(s);
}

void DerivePsiD1(DesignState &s) {
    s.psi_d1 = std::cos(s.beta) * s.psi_m / s.z1;
}

} // namespace gearmod
