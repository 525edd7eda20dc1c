#pragma once

#include "engine/Global.h"
#include "engine/Inputs.h"

#include <array>
#include <string_view>

namespace gearmod {

// The gearing types and variants of the benchmarks, each with the design state that the main
// window's switches and fields leave for it, from the start-up inputs.
struct Variant {
    std::string_view name;
    void (*setUp)(DesignState &design);
};

inline constexpr std::array<Variant, 6> Variants{{
    {"cylindrical", [](DesignState &) {}},
    {"helical", [](DesignState &design) { SetHelixAngle(design, 15); }},
    {"bevel_back_cone", [](DesignState &design) { ChooseBevel(design); }},
    {"bevel_midst_of_width",
     [](DesignState &design) {
         ChooseBevel(design);
         ChooseMidstOfWidth(design);
     }},
    {"rack_torque", [](DesignState &design) { ChooseRack(design); }},
    {"rack_force",
     [](DesignState &design) {
         ChooseRack(design);
         ChooseForce(design);
     }},
}};

// The design state of a variant.
inline DesignState SetUp(const Variant &variant) {
    DesignState design;
    InitDesignState(design);
    variant.setUp(design);
    return design;
}

} // namespace gearmod
