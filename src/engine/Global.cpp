#include "Global.h"

#include "Vypocet.h"

#include <cmath>

DesignState Design;

void InitDesignState() {
    Design = DesignState{};
    DesignState &s = Design;
    s.GearingType = 1;
    s.VirtualGear = 2;
    s.fF = 18;
    s.fH = 770;
    s.z1 = 20;
    s.z2 = 40;
    s.beta = 0;
    s.T1 = 500;
    s.psi_m = 15;
    s.Scheme = 3;
    s.KA = 1.5;
    s.SigmaFlim0 = 400;
    s.SigmaHlim0 = 700;
    s.VHV = 200;
    s.KHbetaGiven = false;
    s.ForceInput = false;
    s.psi_d1 = std::cos(s.beta) * s.psi_m / s.z1;
    Recalculate();
}
