#include "FloatOps.h"
#include "Global.h"
#include "Vypocet.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The gearing types and variants, as the switches of the main window set them up.
DesignState Case(int gearingType, int virtualGear, bool force) {
    InitDesignState();
    DesignState s = Design;
    s.GearingType = gearingType;
    s.VirtualGear = virtualGear;
    s.ForceInput = force;
    if (gearingType == 4) {
        s.z2 = RackTeeth;
        s.F2 = s.T1;
    }
    if (gearingType == 3) {
        s.Scheme = 1;
    }
    return s;
}

// One pass with checked arithmetic (the program's) or with plain doubles, on the same
// formulas, so that the price of the checks shows as a ratio.
template <typename Num> void Pass(benchmark::State &state, int type, int gear, bool force) {
    DesignState s = Case(type, gear, force);
    for (auto _ : state) {
        RecalculateWith<Num>(s);
        // Only through a const reference: benchmark 1.7's DoNotOptimize on a writable double
        // may hand it back changed under GCC.
        const double &result = s.mn;
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

void Register() {
    struct Variant {
        const char *name;
        int type;
        int gear;
        bool force;
    };
    static constexpr Variant variants[] = {{"cylindrical", 1, 2, false},
                                           {"bevel_back_cone", 3, 1, false},
                                           {"bevel_midst_of_width", 3, 2, false},
                                           {"rack_torque", 4, 2, false},
                                           {"rack_force", 4, 2, true}};
    for (const Variant &v : variants) {
        benchmark::RegisterBenchmark((std::string("Recalculate/checked/") + v.name).c_str(),
                                     Pass<Real>, v.type, v.gear, v.force);
        benchmark::RegisterBenchmark((std::string("Recalculate/unchecked/") + v.name).c_str(),
                                     Pass<double>, v.type, v.gear, v.force);
    }
}

} // namespace

int main(int argc, char **argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
