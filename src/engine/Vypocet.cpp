#include "engine/Vypocet.h"

#include "engine/FloatOps.h"

#include <cstdint>
#include <numbers>

namespace gearmod {

namespace {

struct KHbetaRow {
    double B; // coefficient of psi_d1
    double A; // coefficient of psi_d1 squared
};

// Rows by transmission scheme 1..7, for teeth of at most 350 HV and for hardened teeth.
constexpr KHbetaRow SoftTable[7] = {{0.385, 0.125},   {0.2064, 0.1607}, {0.1325, 0.0312},
                                    {0.0385, 0.0535}, {0.0191, 0.0468}, {0.0037, 0.0424},
                                    {-0.0136, 0.0366}};
constexpr KHbetaRow HardTable[7] = {{0.95, 0.25},     {0.2475, 0.8125}, {0.2438, 0.1406},
                                    {0.1613, 0.1093}, {0.0779, 0.1076}, {0.0271, 0.0893},
                                    {0, 0.0625}};

template <typename Num> void Store(double &target, Num value) {
    target = ToDouble(value);
}

// The governing module is the larger one; on equality the contact module governs. The face
// width follows from it. Every gearing type closes with this step.
template <typename Num> void GoverningModuleAndWidth(DesignState &s) {
    s.mn = s.mn_bend > s.mn_cont ? s.mn_bend : s.mn_cont;
    Store(s.b, Num(s.psi_m) * s.mn);
}

template <typename Num> void CylindricalPair(DesignState &s) {
    const Num fF = s.fF;
    const Num fH = s.fH;
    Store(s.mn_bend, fF * Cbrt((Num(s.KF) * s.T1) / (Num(s.psi_m) * s.z1 * s.SigmaFP)));
    Store(s.d1, fH * Cbrt((Num(s.KH) * s.T1) / (Num(s.psi_d1) * s.SigmaHP * s.SigmaHP) *
                          (Num(s.u) + 1) / s.u));
    Store(s.mn_cont, Cos(Num(s.beta)) * s.d1 / s.z1);
    GoverningModuleAndWidth<Num>(s);
}

// The ratio of the mean to the outside cone distance, 1 - 0.5*psi_L, taken from the cone angle
// (not from the stored psi_L).
template <typename Num> Num MeanToOuter(const DesignState &s) {
    return Num(1) - Sin(Num(s.delta1)) * s.psi_m / s.z1;
}

template <typename Num> void BevelPair(DesignState &s) {
    const Num fF = s.fF;
    const Num fH = s.fH;
    Store(s.delta1, Num(std::numbers::pi / 2) - ArcTan(Num(s.z2) / s.z1));
    Store(s.zv1, Num(s.z1) / Cos(Num(s.delta1)));
    Store(s.psi_L, Sin(Num(s.delta1)) * (Num(2) * s.psi_m) / s.z1);
    // Shafts at right angles: the virtual gear ratio is u squared.
    auto uv = [&s] { return Num(s.u) * s.u; };

    if (s.VirtualGear == AtBackCone) {
        Store(s.psi_dv1, Cos(Num(s.delta1)) * s.psi_m / s.z1);
        const Num meanToOuter = MeanToOuter<Num>(s);
        Store(s.Tv1, Num(s.T1) / (Cos(Num(s.delta1)) * meanToOuter));
        Store(s.mn_bend, fF * Cbrt((Num(s.KF) * s.Tv1) / (Num(s.psi_m) * s.zv1 * s.SigmaFP)));
        Store(s.dv1, fH * Cbrt((Num(s.KH) * s.Tv1) / (Num(s.psi_dv1) * s.SigmaHP * s.SigmaHP) *
                               (uv() + 1) / uv()));
        Store(s.mn_cont, Num(s.dv1) / s.zv1);
        GoverningModuleAndWidth<Num>(s);
        Store(s.d1, Num(s.mn_cont) * s.z1);
    }
    if (s.VirtualGear == AtMidstOfWidth) {
        const Num meanToOuter = MeanToOuter<Num>(s);
        Store(s.psi_dvm1, (Cos(Num(s.delta1)) * s.psi_d1) / meanToOuter);
        Store(s.psi_mm, Num(s.psi_m) / meanToOuter);
        Store(s.Tvm1, Num(s.T1) / Cos(Num(s.delta1)));
        Store(s.mnm_bend, fF * Cbrt((Num(s.KF) * s.Tvm1) / (Num(s.psi_mm) * s.zv1 * s.SigmaFP)));
        Store(s.mn_bend, Num(s.mnm_bend) / meanToOuter);
        Store(s.dvm1, fH * Cbrt((Num(s.KH) * s.Tvm1) / (Num(s.psi_dvm1) * s.SigmaHP * s.SigmaHP) *
                                (uv() + 1) / uv()));
        Store(s.mnm_cont, Num(s.dvm1) / s.zv1);
        Store(s.mn_cont, Num(s.mnm_cont) / meanToOuter);
        GoverningModuleAndWidth<Num>(s);
        Store(s.d1, Num(s.mn_cont) * s.z1);
    }
}

template <typename Num> void PinionWithRack(DesignState &s) {
    if (s.ForceInput) {
        // T1 = F2*d/2000 turns each cube root into a square root; the coefficients enter
        // cubed, as exact integers.
        const Num fF3 = double(int64_t{s.fF} * s.fF * s.fF);
        const Num fH3 = double(int64_t{s.fH} * s.fH * s.fH);
        Store(s.mn_bend,
              Sqrt((fF3 * s.KF * s.F2) / (Cos(Num(s.beta)) * s.psi_m * s.SigmaFP * Num(2000))));
        Store(s.d1,
              Sqrt((fH3 * s.KH * s.F2) / (Num(s.psi_d1) * s.SigmaHP * s.SigmaHP * Num(2000))));
    } else {
        const Num fF = s.fF;
        const Num fH = s.fH;
        Store(s.mn_bend, fF * Cbrt((Num(s.KF) * s.T1) / (Num(s.psi_m) * s.z1 * s.SigmaFP)));
        // The ratio factor (u+1)/u of the contact formula tends to 1 for the rack.
        Store(s.d1, fH * Cbrt((Num(s.KH) * s.T1) / (Num(s.psi_d1) * s.SigmaHP * s.SigmaHP)));
    }
    Store(s.mn_cont, Cos(Num(s.beta)) * s.d1 / s.z1);
    GoverningModuleAndWidth<Num>(s);
}

} // namespace

template <typename Num> void EstimateKHbeta(DesignState &s) {
    const KHbetaRow *table = s.VHV > 350 ? HardTable : SoftTable;
    if (s.Scheme < 1 || s.Scheme > 7) {
        return;
    }
    const KHbetaRow &row = table[s.Scheme - 1];
    const Num psi = s.psi_d1;
    Store(s.KHbeta, (Num(row.A) * psi) * psi + Num(row.B) * psi + Num(1));
}

template <typename Num> void EstimateLoadFactors(DesignState &s) {
    if (!s.KHbetaGiven) {
        EstimateKHbeta<Num>(s);
    }
    Store(s.KF, Num(s.KA) * s.KHbeta);
    s.KH = s.KF;
}

template <typename Num> void Recalculate(DesignState &s) {
    Store(s.SigmaHP, Num(0.8) * s.SigmaHlim0);
    Store(s.SigmaFP, Num(0.6) * s.SigmaFlim0);
    EstimateLoadFactors<Num>(s);
    Store(s.u, Num(s.z2) / s.z1);
    if (s.GearingType == CylindricalGears) {
        CylindricalPair<Num>(s);
    }
    if (s.GearingType == BevelGears) {
        BevelPair<Num>(s);
    }
    if (s.GearingType == RackAndPinion) {
        PinionWithRack<Num>(s);
    }
}

template void Recalculate<Real>(DesignState &);
template void Recalculate<double>(DesignState &);
template void EstimateKHbeta<Real>(DesignState &);
template void EstimateKHbeta<double>(DesignState &);
template void EstimateLoadFactors<Real>(DesignState &);
template void EstimateLoadFactors<double>(DesignState &);

} // namespace gearmod
