// Runs a number of passes of the estimate for one gearing type and variant, for counting the
// instructions of a pass with callgrind: a run with 0 passes gives the cost of starting the
// process, which the measuring script subtracts.
//   one_pass VARIANT PASSES
// VARIANT is one of cylindrical, helical, bevel_back_cone, bevel_midst_of_width, rack_torque,
// rack_force.

#include "Global.h"
#include "Vypocet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

namespace {

struct Variant {
    std::string_view name;
    int gearingType;
    int virtualGear;
    bool force;
    double helixDegrees;
};

constexpr Variant Variants[] = {
    {"cylindrical", 1, 2, false, 0},     {"helical", 1, 2, false, 15},
    {"bevel_back_cone", 3, 1, false, 0}, {"bevel_midst_of_width", 3, 2, false, 0},
    {"rack_torque", 4, 2, false, 0},     {"rack_force", 4, 2, true, 0},
};

// The design state as the main window's switches leave it for the variant.
void SetUp(const Variant &v) {
    InitDesignState();
    Design.GearingType = v.gearingType;
    Design.VirtualGear = v.virtualGear;
    Design.ForceInput = v.force;
    if (v.helixDegrees > 0) {
        Design.fH = 690;
        Design.beta = v.helixDegrees * std::numbers::pi / 180;
        Design.psi_d1 = std::cos(Design.beta) * Design.psi_m / Design.z1;
    }
    if (v.gearingType == 3) {
        Design.Scheme = 1;
    }
    if (v.gearingType == 4) {
        Design.z2 = RackTeeth;
        Design.F2 = Design.T1;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: one_pass VARIANT PASSES\n", stderr);
        return 2;
    }
    const Variant *chosen = nullptr;
    for (const Variant &v : Variants) {
        if (v.name == argv[1]) {
            chosen = &v;
        }
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "one_pass: no variant %s\n", argv[1]);
        return 2;
    }
    const long passes = std::strtol(argv[2], nullptr, 10);
    SetUp(*chosen);
    for (long i = 0; i < passes; ++i) {
        Recalculate();
    }
    // The result leaves the process, so no pass can be left out.
    std::printf("%s mn %.6f\n", argv[1], Design.mn);
    return 0;
}
