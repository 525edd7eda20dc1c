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
    void (*setUp)();
};

inline constexpr std::array<Variant, 6> Variants{{
    {"cylindrical", [] {}},
    {"helical", [] { SetHelixAngle(15); }},
    {"bevel_back_cone", [] { ChooseBevel(); }},
    {"bevel_midst_of_width",
     [] {
         ChooseBevel();
         ChooseMidstOfWidth();
     }},
    {"rack_torque", [] { ChooseRack(); }},
    {"rack_force",
     [] {
         ChooseRack();
         ChooseForce();
     }},
}};

// The design state of a variant, in the one instance.
inline void SetUp(const Variant &variant) {
    InitDesignState();
    variant.setUp();
}

} // namespace gearmod
