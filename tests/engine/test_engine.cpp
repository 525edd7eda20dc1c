/*
 * Runs the engine's calculating pass on a state filled by InitDesignState and holds the numbers it
 * leaves against known results. Each test follows one path: fill the state, alter inputs directly
 * or through the switches, call Recalculate, then read the members. Two tables drive the
 * parameterized suites, one of worked examples and one of inputs that break the pass. Between them
 * stand tests of how results move with the inputs, and at the end the checked arithmetic is tried
 * by itself. The tables reach the state through pointers to members, so one loop can compare
 * different values.
 */
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

constexpr double Tolerance = 5e-7; // the worked examples are given to six decimals

// The rack with its load, as the gearing type switch, the load field and the load switch
// give it.
void RackLoadedBy(DesignState &design, bool force, double load) {
    // The load goes into T1 before the switch to force, because ChooseForce carries the number in
    // T1 over to F2. With 500 and force set, F2 becomes 500; written after the switch, the load
    // would stay in T1 and the force would not be the one asked for.
    ChooseRack(design);
    design.T1 = load;
    if (force) {
        ChooseForce(design);
    }
}

// The bevel pair with its virtual gear, as the switches give it.
void BevelAt(DesignState &design, int32_t virtualGear) {
    // ChooseBevel already selects the back cone, so that case needs no further call. The midst of
    // the width has to be chosen after it, since ChooseBevel would put the virtual gear back.
    ChooseBevel(design);
    if (virtualGear == AtMidstOfWidth) {
        ChooseMidstOfWidth(design);
    }
}

// One result to compare: the pointer to member tells the loop where to read, and the name serves
// the failure message.
struct Expected {
    const char *name;
    double DesignState::*member;
    double value;
};

// A case of the first suite. The set-up changes inputs on top of the start-up state, and the
// results come from the pass that follows; members absent from the list are not checked.
struct WorkedExample {
    const char *title;
    std::function<void(DesignState &)> setUp;
    std::vector<Expected> values;
};

// Makes the label and the pointer from the same token, so that a failure message cannot name
// another member than the one compared.
#define V(m, x)                                                                                    \
    Expected {                                                                                     \
#m, &DesignState::m, x                                                                     \
    }

// clang-format off
const std::vector<WorkedExample> &AllWorkedExamples() {
    // Built once, on the first call, and shared by the suite's range, its test names and its
    // tests. The rows can be checked against each other: at start-up the module is the larger of
    // 4.078716 and 6.730394, d1 is 6.730394 * 20 = 134.607874, and b is 6.730394 * 15 =
    // 100.955905. For the rack, u is 5000 because it counts as a wheel with 5000 times the
    // pinion's teeth.
    static const std::vector<WorkedExample> examples = {
        {"start-up cylindrical pair", [](DesignState &) {},
         {V(SigmaHP, 560), V(SigmaFP, 240), V(KHbeta, 1.116925), V(KF, 1.6753875), V(KH, 1.6753875),
          V(u, 2), V(mn_bend, 4.078716), V(d1, 134.607874), V(mn_cont, 6.730394), V(mn, 6.730394),
          V(b, 100.955905), V(psi_d1, 0.75), V(psi_L, 0)}},
        {"helical pair of 15 degrees", [](DesignState &design) { SetHelixAngle(design, 15); },
         {V(psi_d1, 0.724444), V(KHbeta, 1.112363), V(mn_bend, 4.073155), V(d1, 121.858299),
          V(mn_cont, 5.885304), V(mn, 5.885304), V(b, 88.279558)}},
        {"bevel pair at the back cone", [](DesignState &design) { BevelAt(design, AtBackCone); },
         {V(KHbeta, 1.3590625), V(KF, 2.038594), V(u, 2), V(delta1, 0.463648), V(zv1, 22.360680),
          V(psi_L, 0.670820), V(psi_dv1, 0.670820), V(Tv1, 841.145909), V(mn_bend, 4.989733),
          V(dv1, 166.929836), V(mn_cont, 7.465329), V(mn, 7.465329), V(b, 111.979938),
          V(d1, 7.465329 * 20)}},
        {"bevel pair at the midst of the width", [](DesignState &design) { BevelAt(design, AtMidstOfWidth); },
         {V(delta1, 0.463648), V(zv1, 22.360680), V(psi_L, 0.670820), V(psi_dvm1, 1.009375),
          V(psi_mm, 22.570313), V(Tvm1, 559.016994), V(mnm_bend, 3.799967), V(mn_bend, 5.717763),
          V(dvm1, 127.126596), V(mnm_cont, 5.685274), V(mn_cont, 8.554561), V(mn, 8.554561),
          V(b, 128.318419), V(d1, 8.554561 * 20)}},
        {"rack loaded by the torque 500", [](DesignState &design) { RackLoadedBy(design, false, 500); },
         {V(KHbeta, 1.116925), V(u, 5000), V(mn_bend, 4.078716), V(d1, 117.590809),
          V(mn_cont, 5.879540), V(mn, 5.879540), V(b, 88.193107)}},
        {"rack loaded by the force 500", [](DesignState &design) { RackLoadedBy(design, true, 500); },
         {V(mn_bend, 0.823731), V(d1, 28.513141), V(mn_cont, 1.425657), V(mn, 1.425657),
          V(b, 21.384856)}},
        {"rack loaded by the force 50000", [](DesignState &design) { RackLoadedBy(design, true, 50000); },
         {V(mn_bend, 8.237305), V(d1, 285.131415), V(mn_cont, 14.256571), V(mn, 14.256571),
          V(b, 213.848561)}},
    };
    return examples;
}
// clang-format on

class WorkedExamples : public testing::TestWithParam<std::size_t> {};

// The first example changes no input, so its pass must land on the values that the start-up state
// already holds.
TEST_P(WorkedExamples, every_value_matches_the_worked_example_to_six_decimals) {
    const WorkedExample &example = AllWorkedExamples()[GetParam()];
    DesignState design;
    InitDesignState(design);
    example.setUp(design);
    Recalculate(design);
    for (const Expected &e : example.values) {
        // The tolerance is absolute up to 1 and relative above it: psi_L may be off by 5e-7, a d1
        // of 134.607874 by about 6.7e-5.
        EXPECT_NEAR(design.*e.member, e.value, Tolerance * std::max(1.0, std::abs(e.value)))
            << example.title << ": " << e.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, WorkedExamples,
                         testing::Range<std::size_t>(0, AllWorkedExamples().size()),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             // GoogleTest takes letters, digits and underscores in a test name, so
                             // other characters of the title become underscores. Two titles must
                             // still differ after that, since names within a suite have to be
                             // unique.
                             std::string name = AllWorkedExamples()[info.param].title;
                             for (char &c : name) {
                                 // The cast matters for bytes above 127: a negative char handed to
                                 // isalnum is undefined behaviour.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// No Recalculate here: InitDesignState has to leave the results in place along with the inputs.
TEST(StartUp, state_holds_the_inputs_and_results_of_the_defaults) {
    DesignState design;
    InitDesignState(design);
    EXPECT_EQ(design.GearingType, 1);
    EXPECT_EQ(design.VirtualGear, 2);
    EXPECT_EQ(design.fF, 18);
    EXPECT_EQ(design.fH, 770);
    EXPECT_EQ(design.Scheme, 3);
    EXPECT_FALSE(design.KHbetaGiven);
    EXPECT_FALSE(design.ForceInput);
    EXPECT_EQ(design.F2, 0);
    EXPECT_EQ(design.ActiveField, 0);
    // The estimate is a quadratic in psi_d1, with 0.5625 = 0.75 * 0.75, which gives 1 + 0.099375 +
    // 0.01755 = 1.116925.
    EXPECT_DOUBLE_EQ(design.KHbeta, 1 + 0.1325 * 0.75 + 0.0312 * 0.5625);
    EXPECT_NEAR(design.mn_bend, 4.0787157, 1e-7);
    EXPECT_NEAR(design.mn_cont, 6.7303937, 1e-7);
    EXPECT_NEAR(design.d1, 134.6079, 1e-4);
}

// The flag decides whether the pass overwrites KHbeta with its estimate. With it set, 1.7 stays
// and goes into KF as 1.5 * 1.7 = 2.55.
TEST(Recalculation, a_given_KHbeta_is_used_unchanged) {
    DesignState design;
    InitDesignState(design);
    design.KHbetaGiven = true;
    design.KHbeta = 1.7;
    Recalculate(design);
    EXPECT_EQ(design.KHbeta, 1.7);
    EXPECT_DOUBLE_EQ(design.KF, 1.5 * 1.7);
}

// The load factor stands under a cube root in both strength formulas, so doubling KA from 1.5 to 3
// multiplies the bending module and d1 by about 1.26. KHbeta has to stay put for this to hold, as
// the whole change would otherwise not be KA's.
TEST(Recalculation, raising_KA_by_k_raises_the_bending_module_and_diameter_by_its_cube_root) {
    DesignState design;
    InitDesignState(design);
    const double bend = design.mn_bend;
    const double d1 = design.d1;
    design.KA *= 2;
    Recalculate(design);
    EXPECT_NEAR(design.mn_bend / bend, std::cbrt(2.0), 1e-12);
    EXPECT_NEAR(design.d1 / d1, std::cbrt(2.0), 1e-12);
}

TEST(Recalculation, another_gearing_type_changes_only_the_common_values) {
    DesignState design;
    InitDesignState(design);
    // The copy keeps the start-up results, against which the values that must not move are
    // compared.
    const DesignState before = design;
    design.GearingType = 2;
    design.SigmaFlim0 = 500;
    design.VHV = 400;
    Recalculate(design);
    EXPECT_EQ(design.SigmaFP, 300);
    EXPECT_NE(design.KHbeta, before.KHbeta);
    for (double DesignState::*m : {&DesignState::mn_bend, &DesignState::mn_cont, &DesignState::mn,
                                   &DesignState::b, &DesignState::d1, &DesignState::psi_L}) {
        // Exact equality is meant: these members must keep the very same number, not one
        // recomputed to nearly the same.
        EXPECT_EQ(design.*m, before.*m);
    }
}

TEST(Recalculation, fractional_teeth_numbers_are_used_as_they_are) {
    DesignState design;
    InitDesignState(design);
    design.z1 = 20.5;
    // Writing z1 straight into the state skips the field's derivation, so psi_d1 is formed here as
    // 15 / 20.5. Without this line the pass would work with the 0.75 that belongs to 20 teeth.
    design.psi_d1 = design.psi_m / design.z1;
    Recalculate(design);
    EXPECT_DOUBLE_EQ(design.u, 40 / 20.5);
    EXPECT_DOUBLE_EQ(design.mn_cont, design.d1 / 20.5);
}

TEST(Recalculation, a_bevel_pair_of_equal_wheels_has_a_cone_angle_of_45_degrees) {
    DesignState design;
    InitDesignState(design);
    BevelAt(design, AtBackCone);
    // The wheel is set after the switch, because ChooseBevel puts z2 back to 40. The cone angle is
    // the arctangent of z1 / z2, here of 1; in the worked examples 20 / 40 gives 0.463648.
    design.z2 = 20;
    Recalculate(design);
    EXPECT_NEAR(design.delta1, std::numbers::pi / 4, 1e-15);
    EXPECT_DOUBLE_EQ(design.u, 1);
}

TEST(Recalculation, the_rack_force_and_torque_ways_agree) {
    // With force input each module equals the one that torque input gives for T1 = F2*d/2000,
    // d being the pinion diameter from the same formula.
    DesignState design;
    InitDesignState(design);
    RackLoadedBy(design, true, 20000);
    SetHelixAngle(design, 12);
    Recalculate(design);
    const DesignState force = design;
    // The flag is cleared directly, not by ChooseTorque, which would carry the number of the force
    // into T1. The torque wanted here is computed from the force instead.
    design.ForceInput = false;
    // A force acts at half the diameter, and the other factor of 1000 in the 2000 turns N·mm into
    // N·m. This diameter belongs to the bending module, so the pass that follows can confirm
    // bending alone.
    design.T1 = force.F2 * (force.mn_bend * force.z1 / std::cos(force.beta)) / 2000;
    Recalculate(design);
    EXPECT_NEAR(design.mn_bend, force.mn_bend, 1e-9);
    // Contact leads to a diameter of its own and thus to another torque, which is why a second
    // pass is needed before d1 is compared.
    design.T1 = force.F2 * force.d1 / 2000;
    Recalculate(design);
    EXPECT_NEAR(design.d1, force.d1, 1e-9);
}

// With force input the torque grows with the diameter as well, so the cube of the diameter goes
// with force times diameter and the diameter with the square root of the force. In the worked
// examples the bending module goes from 0.823731 at 500 to 8.237305 at 50000.
TEST(Recalculation, a_hundredfold_rack_force_gives_tenfold_modules) {
    DesignState design;
    InitDesignState(design);
    RackLoadedBy(design, true, 500);
    Recalculate(design);
    const DesignState small = design;
    design.F2 = 50000;
    Recalculate(design);
    for (double DesignState::*m :
         {&DesignState::mn_bend, &DesignState::mn_cont, &DesignState::d1, &DesignState::b}) {
        EXPECT_NEAR(design.*m / small.*m, 10, 1e-12);
    }
}

// --- Floating-point failures: where the pass stops and what it has written by then.

struct FailureCase {
    // A case of the second suite: inputs that make the pass fail, the kind of fault, and what the
    // state must look like afterwards. A member in neither list is not checked.
    const char *title;
    std::function<void(DesignState &)> setUp;
    FloatFault fault;
    std::vector<double DesignState::*> written;   // take new values before the failure
    std::vector<double DesignState::*> untouched; // keep their values from before the pass
};

using M = double DesignState::*;

// clang-format off
const std::vector<FailureCase> &FailureCases() {
    // The lists pin down the order of the pass. At 100 degrees the cosine is negative, about
    // -0.174, and so is psi_d1: with torque input the bending module is still written and d1
    // fails, while with force input the bending module itself fails. The bevel cases write psi_d1
    // as 1.5, that is 15 / 10, because z1 is set past its field. A torque of 1.5e308 still fits a
    // double, but what the pass forms from it does not.
    static const std::vector<FailureCase> cases = {
        {"helix angle of 100 degrees", [](DesignState &design) { SetHelixAngle(design, 100); }, FloatFault::Invalid,
         {&DesignState::KHbeta, &DesignState::mn_bend},
         {&DesignState::d1, &DesignState::mn_cont, &DesignState::mn, &DesignState::b}},
        {"bevel at the back cone with z1 = z2 = 10 and psi_m 15",
         [](DesignState &design) { BevelAt(design, AtBackCone); design.z1 = 10; design.z2 = 10; design.psi_d1 = 1.5; },
         FloatFault::Invalid,
         {&DesignState::delta1, &DesignState::zv1, &DesignState::psi_L, &DesignState::psi_dv1,
          &DesignState::Tv1},
         {&DesignState::mn_bend, &DesignState::dv1, &DesignState::mn_cont, &DesignState::mn,
          &DesignState::b, &DesignState::d1}},
        {"bevel at the midst of the width with z1 = z2 = 10 and psi_m 15",
         [](DesignState &design) { BevelAt(design, AtMidstOfWidth); design.z1 = 10; design.z2 = 10; design.psi_d1 = 1.5; },
         FloatFault::Invalid,
         {&DesignState::delta1, &DesignState::zv1, &DesignState::psi_L, &DesignState::psi_dvm1,
          &DesignState::psi_mm, &DesignState::Tvm1},
         {&DesignState::mnm_bend, &DesignState::mn_bend, &DesignState::mn, &DesignState::b}},
        {"no teeth on the pinion", [](DesignState &design) { design.z1 = 0; }, FloatFault::DivisionByZero,
         {&DesignState::SigmaHP, &DesignState::KF},
         {&DesignState::u, &DesignState::mn_bend, &DesignState::d1, &DesignState::mn}},
        {"a torque too large for a double", [](DesignState &design) { design.T1 = 1.5e308; }, FloatFault::Overflow,
         {&DesignState::KF},
         {&DesignState::mn_bend, &DesignState::d1, &DesignState::mn}},
        {"a rack with a helix angle of 100 degrees and force input",
         [](DesignState &design) { RackLoadedBy(design, true, 500); SetHelixAngle(design, 100); }, FloatFault::Invalid,
         {&DesignState::KHbeta}, {&DesignState::mn_bend, &DesignState::d1}},
        {"a rack with a helix angle of 100 degrees and torque input",
         [](DesignState &design) { RackLoadedBy(design, false, 500); SetHelixAngle(design, 100); }, FloatFault::Invalid,
         {&DesignState::mn_bend}, {&DesignState::d1, &DesignState::mn_cont}},
    };
    return cases;
}
// clang-format on

class FailingPasses : public testing::TestWithParam<std::size_t> {};

TEST_P(FailingPasses, stop_at_the_failing_operation_and_keep_what_was_written) {
    const FailureCase &c = FailureCases()[GetParam()];
    DesignState design;
    InitDesignState(design);
    // Mark every value so that "written by the failed pass" can be told from "kept".
    for (M m : c.untouched) {
        // The marks go in after InitDesignState, which would overwrite them, and before the case's
        // set-up, whose inputs must survive.
        design.*m = -12345.5;
    }
    for (M m : c.written) {
        design.*m = -12345.5;
    }
    c.setUp(design);
    try {
        Recalculate(design);
        // Reached only when the pass returns normally, so a case that no longer fails is reported
        // instead of passing unnoticed.
        ADD_FAILURE() << c.title << ": the pass finished";
    } catch (const FloatError &error) {
        EXPECT_EQ(error.fault(), c.fault) << c.title << ": " << error.what();
    }
    for (M m : c.written) {
        EXPECT_NE(design.*m, -12345.5) << c.title;
        // A faulty result must raise the error before it is stored, so no infinity or NaN may
        // stand among the written values.
        EXPECT_TRUE(std::isfinite(design.*m)) << c.title;
    }
    for (M m : c.untouched) {
        // The mark has an exact binary form, so plain equality shows that the member was not
        // touched.
        EXPECT_EQ(design.*m, -12345.5) << c.title;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, FailingPasses,
                         testing::Range<std::size_t>(0, FailureCases().size()));

// In doubles the cosine of 90 degrees comes out as about 6e-17, not zero, so nothing fails. The
// diameter grows enormous, the contact module, which carries the cosine as a factor, shrinks to
// almost nothing, and the larger bending module is taken.
TEST(Recalculation, a_helix_angle_of_exactly_90_degrees_lets_bending_govern) {
    DesignState design;
    InitDesignState(design);
    SetHelixAngle(design, 90);
    Recalculate(design);
    EXPECT_GT(design.d1, 1e4);
    EXPECT_LT(design.mn_cont, 1e-6);
    EXPECT_EQ(design.mn, design.mn_bend);
}

TEST(FloatErrors, carry_the_three_messages) {
    EXPECT_STREQ(FloatError(FloatFault::Invalid).what(), "Invalid floating point operation");
    EXPECT_STREQ(FloatError(FloatFault::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(FloatError(FloatFault::Overflow).what(), "Floating point overflow");
}

TEST(FloatErrors, checked_operations_classify_each_failure_and_let_underflow_pass) {
    // Gives the fault as a number, or -1 when the operation went through, so that success and
    // failure can be compared in the same way.
    auto faultOf = [](const std::function<Real()> &op) -> int {
        try {
            op();
            return -1;
        } catch (const FloatError &e) {
            return static_cast<int>(e.fault());
        }
    };
    EXPECT_EQ(faultOf([] { return Real(0) / Real(0); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Real(1) / Real(0); }), int(FloatFault::DivisionByZero));
    // A logarithm at zero counts as a division by zero, being a pole, whereas a negative argument
    // is invalid.
    EXPECT_EQ(faultOf([] { return Ln(Real(0)); }), int(FloatFault::DivisionByZero));
    EXPECT_EQ(faultOf([] { return Ln(Real(-1)); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Sqrt(Real(-1e-300)); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Real(1e308) * Real(10); }), int(FloatFault::Overflow));
    // The largest double is near e to the power 709.78, so 710 is just beyond it.
    EXPECT_EQ(faultOf([] { return Exp(Real(710)); }), int(FloatFault::Overflow));
    // The true product, 1e-600, is below the smallest double; such a result passes without a
    // fault, and so does Exp(-800) below.
    EXPECT_EQ(faultOf([] { return Real(1e-300) * Real(1e-300); }), -1);
    EXPECT_EQ(faultOf([] { return Exp(Real(-800)); }), -1);
    // Unlike std::cbrt, which returns -2 here, the checked root refuses negative arguments. A pass
    // with a negative value under the root therefore stops instead of going on with a negative
    // size.
    EXPECT_EQ(faultOf([] { return Cbrt(Real(-8)); }), int(FloatFault::Invalid));
    EXPECT_NEAR(Cbrt(Real(27)).d(), 3, 1e-14);
}

} // namespace
