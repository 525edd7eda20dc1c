// Runs a number of passes of the estimate for one gearing type and variant, for counting the
// instructions of a pass with callgrind: a run with 0 passes gives the cost of starting the
// process, which the measuring script subtracts.
//   one_pass VARIANT PASSES
// VARIANT is one of cylindrical, helical, bevel_back_cone, bevel_midst_of_width, rack_torque,
// rack_force.

#include "Variants.h"
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <cstdio>
#include <cstdlib>

using namespace gearmod;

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
    DesignState design = SetUp(*chosen);
    for (long i = 0; i < passes; ++i) {
        Recalculate(design);
    }
    // The result leaves the process, so no pass can be left out.
    std::printf("%s mn %.6f\n", argv[1], design.mn);
    return 0;
}
