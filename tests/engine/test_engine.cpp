/*
 * Checks the engine through the one global Design: a test resets it with InitDesignState, sets
 * inputs directly or through the switch functions, runs Recalculate and reads the results back.
 * Since that state outlives each test, the reset has to come first, or values from the test before
 * would leak in. Two tables, of worked examples and of failing passes, feed parameterized tests by
 * index, and single tests pin the scaling laws and special angles. The last tests leave Design
 * alone and check the arithmetic type and the error that Recalculate throws.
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
void RackLoadedBy(bool force, double load) {
    ChooseRack();
    // The load goes in through T1 even when it is a force. ChooseForce comes after it, and the
    // force tests below then find the load in F2.
    Design.T1 = load;
    if (force) {
        ChooseForce();
    }
}

// The bevel pair with its virtual gear, as the switches give it.
void BevelAt(int32_t virtualGear) {
    // The back cone gets no call of its own: it rests on what ChooseBevel leaves, so call this on
    // a freshly initialized state.
    ChooseBevel();
    if (virtualGear == AtMidstOfWidth) {
        ChooseMidstOfWidth();
    }
}

// One value to check. The member pointer is bound to no object, so the table can be built once and
// applied to Design after the pass.
struct Expected {
    const char *name;
    double DesignState::*member;
    double value;
};

// setUp runs between InitDesignState and Recalculate, so it states only what differs from the
// defaults. Fields not listed in values are not compared.
struct WorkedExample {
    const char *title;
    std::function<void()> setUp;
    std::vector<Expected> values;
};

// V(u, 2) becomes Expected{"u", &DesignState::u, 2}, so the name in a failure message cannot drift
// from the field read. It takes only members of type double.
#define V(m, x)                                                                                    \
    Expected {                                                                                     \
#m, &DesignState::m, x                                                                     \
    }

// clang-format off
const std::vector<WorkedExample> &AllWorkedExamples() {
    // Built at the first call and kept, so the test count, the names and the bodies index the same
    // table. The first row, with z1 = 20 and psi_m = 15: d1 / z1 = 134.607874 / 20 = 6.730394 is
    // mn_cont, which exceeds mn_bend = 4.078716 and so becomes mn, and b = 15 * mn = 100.955905.
    static const std::vector<WorkedExample> examples = {
        {"start-up cylindrical pair", [] {},
         {V(SigmaHP, 560), V(SigmaFP, 240), V(KHbeta, 1.116925), V(KF, 1.6753875), V(KH, 1.6753875),
          V(u, 2), V(mn_bend, 4.078716), V(d1, 134.607874), V(mn_cont, 6.730394), V(mn, 6.730394),
          V(b, 100.955905), V(psi_d1, 0.75), V(psi_L, 0)}},
        {"helical pair of 15 degrees", [] { SetHelixAngle(15); },
         {V(psi_d1, 0.724444), V(KHbeta, 1.112363), V(mn_bend, 4.073155), V(d1, 121.858299),
          V(mn_cont, 5.885304), V(mn, 5.885304), V(b, 88.279558)}},
        {"bevel pair at the back cone", [] { BevelAt(AtBackCone); },
         {V(KHbeta, 1.3590625), V(KF, 2.038594), V(u, 2), V(delta1, 0.463648), V(zv1, 22.360680),
          V(psi_L, 0.670820), V(psi_dv1, 0.670820), V(Tv1, 841.145909), V(mn_bend, 4.989733),
          V(dv1, 166.929836), V(mn_cont, 7.465329), V(mn, 7.465329), V(b, 111.979938),
          V(d1, 7.465329 * 20)}},
        {"bevel pair at the midst of the width", [] { BevelAt(AtMidstOfWidth); },
         {V(delta1, 0.463648), V(zv1, 22.360680), V(psi_L, 0.670820), V(psi_dvm1, 1.009375),
          V(psi_mm, 22.570313), V(Tvm1, 559.016994), V(mnm_bend, 3.799967), V(mn_bend, 5.717763),
          V(dvm1, 127.126596), V(mnm_cont, 5.685274), V(mn_cont, 8.554561), V(mn, 8.554561),
          V(b, 128.318419), V(d1, 8.554561 * 20)}},
        {"rack loaded by the torque 500", [] { RackLoadedBy(false, 500); },
         {V(KHbeta, 1.116925), V(u, 5000), V(mn_bend, 4.078716), V(d1, 117.590809),
          V(mn_cont, 5.879540), V(mn, 5.879540), V(b, 88.193107)}},
        {"rack loaded by the force 500", [] { RackLoadedBy(true, 500); },
         {V(mn_bend, 0.823731), V(d1, 28.513141), V(mn_cont, 1.425657), V(mn, 1.425657),
          V(b, 21.384856)}},
        {"rack loaded by the force 50000", [] { RackLoadedBy(true, 50000); },
         {V(mn_bend, 8.237305), V(d1, 285.131415), V(mn_cont, 14.256571), V(mn, 14.256571),
          V(b, 213.848561)}},
    };
    return examples;
}
// clang-format on

class WorkedExamples : public testing::TestWithParam<std::size_t> {};

// EXPECT_NEAR lets the loop go on after a mismatch, so one run reports every value of the example
// that is off.
TEST_P(WorkedExamples, every_value_matches_the_worked_example_to_six_decimals) {
    const WorkedExample &example = AllWorkedExamples()[GetParam()];
    InitDesignState();
    example.setUp();
    Recalculate();
    for (const Expected &e : example.values) {
        EXPECT_NEAR(Design.*e.member, e.value, Tolerance * std::max(1.0, std::abs(e.value)))
            << example.title << ": " << e.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, WorkedExamples,
                         testing::Range<std::size_t>(0, AllWorkedExamples().size()),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             // GoogleTest accepts only letters, digits and underscores in a name,
                             // so "rack loaded by the force 500" becomes
                             // rack_loaded_by_the_force_500. Titles must still differ after this
                             // replacement, since names have to be unique.
                             std::string name = AllWorkedExamples()[info.param].title;
                             for (char &c : name) {
                                 // The cast matters: std::isalnum is undefined for a negative
                                 // char.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// There is no call of Recalculate here: InitDesignState alone must leave the results in place.
// KHbeta follows from psi_d1 = 15 / 20 = 0.75, whose square is 0.5625: 1 + 0.099375 + 0.01755 =
// 1.116925.
TEST(StartUp, state_holds_the_inputs_and_results_of_the_defaults) {
    InitDesignState();
    EXPECT_EQ(Design.GearingType, 1);
    EXPECT_EQ(Design.VirtualGear, 2);
    EXPECT_EQ(Design.fF, 18);
    EXPECT_EQ(Design.fH, 770);
    EXPECT_EQ(Design.Scheme, 3);
    EXPECT_FALSE(Design.KHbetaGiven);
    EXPECT_FALSE(Design.ForceInput);
    EXPECT_EQ(Design.F2, 0);
    EXPECT_EQ(Design.ActiveField, 0);
    EXPECT_EQ(Design.MaterialRow, 0);
    EXPECT_TRUE(Design.RowNumberText.empty());
    EXPECT_DOUBLE_EQ(Design.KHbeta, 1 + 0.1325 * 0.75 + 0.0312 * 0.5625);
    EXPECT_NEAR(Design.mn_bend, 4.0787157, 1e-7);
    EXPECT_NEAR(Design.mn_cont, 6.7303937, 1e-7);
    EXPECT_NEAR(Design.d1, 134.6079, 1e-4);
}

// Without the flag the pass would overwrite KHbeta with its own 1.116925. KF must still follow the
// given value: 1.5 * 1.7 = 2.55.
TEST(Recalculation, a_given_KHbeta_is_used_unchanged) {
    InitDesignState();
    Design.KHbetaGiven = true;
    Design.KHbeta = 1.7;
    Recalculate();
    EXPECT_EQ(Design.KHbeta, 1.7);
    EXPECT_DOUBLE_EQ(Design.KF, 1.5 * 1.7);
}

// KA stands as a factor under the cube root of both formulas and nothing else there changes, so
// doubling it gives a ratio of about 1.259921.
TEST(Recalculation, raising_KA_by_k_raises_the_bending_module_and_diameter_by_its_cube_root) {
    InitDesignState();
    const double bend = Design.mn_bend;
    const double d1 = Design.d1;
    Design.KA *= 2;
    Recalculate();
    EXPECT_NEAR(Design.mn_bend / bend, std::cbrt(2.0), 1e-12);
    EXPECT_NEAR(Design.d1 / d1, std::cbrt(2.0), 1e-12);
}

// The type is written straight into the state, not through ChooseBevel. SigmaFP rises from 240 to
// 300 and KHbeta moves, while the modules and dimensions stay.
TEST(Recalculation, another_gearing_type_changes_only_the_common_values) {
    InitDesignState();
    const DesignState before = Design;
    Design.GearingType = 2;
    Design.SigmaFlim0 = 500;
    Design.VHV = 400;
    Recalculate();
    EXPECT_EQ(Design.SigmaFP, 300);
    EXPECT_NE(Design.KHbeta, before.KHbeta);
    for (double DesignState::*m : {&DesignState::mn_bend, &DesignState::mn_cont, &DesignState::mn,
                                   &DesignState::b, &DesignState::d1, &DesignState::psi_L}) {
        // Compared without tolerance, since a kept value must be the same to the last bit.
        EXPECT_EQ(Design.*m, before.*m);
    }
}

TEST(Recalculation, fractional_teeth_numbers_are_used_as_they_are) {
    InitDesignState();
    Design.z1 = 20.5;
    // psi_d1 is kept in step with z1 by hand. The ratio u is then 40 / 20.5 = 1.95122, where teeth
    // rounded to 20 or 21 would give 2 or 1.90476.
    Design.psi_d1 = Design.psi_m / Design.z1;
    Recalculate();
    EXPECT_DOUBLE_EQ(Design.u, 40 / 20.5);
    EXPECT_DOUBLE_EQ(Design.mn_cont, Design.d1 / 20.5);
}

// The cone angle is the arctangent of z1 / z2: 20 / 40 gives the 0.463648 of the worked examples,
// and 20 / 20 gives pi / 4.
TEST(Recalculation, a_bevel_pair_of_equal_wheels_has_a_cone_angle_of_45_degrees) {
    InitDesignState();
    BevelAt(AtBackCone);
    Design.z2 = 20;
    Recalculate();
    EXPECT_NEAR(Design.delta1, std::numbers::pi / 4, 1e-15);
    EXPECT_DOUBLE_EQ(Design.u, 1);
}

TEST(Recalculation, the_rack_force_and_torque_ways_agree) {
    // With force input each module equals the one that torque input gives for T1 = F2*d/2000,
    // d being the pinion diameter from the same formula.
    InitDesignState();
    // For the same rack without a helix angle, the worked examples show the agreement: the force
    // 500 gives d1 = 28.513141, hence T1 = 500 * 28.513141 / 2000 = 7.128. The torque 500 is 70.14
    // times that, and the cube root, 4.124, times 28.513141 gives the 117.59 listed for torque
    // input.
    RackLoadedBy(true, 20000);
    SetHelixAngle(12);
    Recalculate();
    // A copy, because the passes below overwrite Design while the force results are still needed.
    const DesignState force = Design;
    Design.ForceInput = false;
    // Bending and contact lead to different diameters, so no single torque matches both: this one
    // fits the bending module, and T1 is set anew below for d1. SetHelixAngle takes degrees, but
    // beta is held in radians.
    Design.T1 = force.F2 * (force.mn_bend * force.z1 / std::cos(force.beta)) / 2000;
    Recalculate();
    EXPECT_NEAR(Design.mn_bend, force.mn_bend, 1e-9);
    Design.T1 = force.F2 * force.d1 / 2000;
    Recalculate();
    EXPECT_NEAR(Design.d1, force.d1, 1e-9);
}

// With T1 = F2 * d / 2000 put into d cubed ~ T1, one d cancels and d squared ~ F2 remains, hence
// 10 for a factor of 100. A torque raised a hundredfold would give only about 4.64.
TEST(Recalculation, a_hundredfold_rack_force_gives_tenfold_modules) {
    InitDesignState();
    RackLoadedBy(true, 500);
    Recalculate();
    const DesignState small = Design;
    Design.F2 = 50000;
    Recalculate();
    for (double DesignState::*m :
         {&DesignState::mn_bend, &DesignState::mn_cont, &DesignState::d1, &DesignState::b}) {
        EXPECT_NEAR(Design.*m / small.*m, 10, 1e-12);
    }
}

// --- Floating-point failures: where the pass stops and what it has written by then.

struct FailureCase {
    // List only results that the pass computes, never a field that setUp writes or the pass reads
    // as an input: the marks are set before setUp runs, so either would spoil the check.
    const char *title;
    std::function<void()> setUp;
    FloatFault fault;
    std::vector<double DesignState::*> written;   // take new values before the failure
    std::vector<double DesignState::*> untouched; // keep their values from before the pass
};

using M = double DesignState::*;

// clang-format off
const std::vector<FailureCase> &FailureCases() {
    // In both bevel cases psi_L = 2 * 1.5 * sin 45° = 2.1213, so 1 - psi_L / 2 = -0.0607 turns Tv1
    // or psi_mm negative, and the cube root that follows refuses a negative operand. At 100
    // degrees the cosine is negative, which makes psi_d1 about -0.130. With no teeth, u = 40 / 0
    // stops the pass after KF.
    static const std::vector<FailureCase> cases = {
        {"helix angle of 100 degrees", [] { SetHelixAngle(100); }, FloatFault::Invalid,
         {&DesignState::KHbeta, &DesignState::mn_bend},
         {&DesignState::d1, &DesignState::mn_cont, &DesignState::mn, &DesignState::b}},
        {"bevel at the back cone with z1 = z2 = 10 and psi_m 15",
         [] { BevelAt(AtBackCone); Design.z1 = 10; Design.z2 = 10; Design.psi_d1 = 1.5; },
         FloatFault::Invalid,
         {&DesignState::delta1, &DesignState::zv1, &DesignState::psi_L, &DesignState::psi_dv1,
          &DesignState::Tv1},
         {&DesignState::mn_bend, &DesignState::dv1, &DesignState::mn_cont, &DesignState::mn,
          &DesignState::b, &DesignState::d1}},
        {"bevel at the midst of the width with z1 = z2 = 10 and psi_m 15",
         [] { BevelAt(AtMidstOfWidth); Design.z1 = 10; Design.z2 = 10; Design.psi_d1 = 1.5; },
         FloatFault::Invalid,
         {&DesignState::delta1, &DesignState::zv1, &DesignState::psi_L, &DesignState::psi_dvm1,
          &DesignState::psi_mm, &DesignState::Tvm1},
         {&DesignState::mnm_bend, &DesignState::mn_bend, &DesignState::mn, &DesignState::b}},
        {"no teeth on the pinion", [] { Design.z1 = 0; }, FloatFault::DivisionByZero,
         {&DesignState::SigmaHP, &DesignState::KF},
         {&DesignState::u, &DesignState::mn_bend, &DesignState::d1, &DesignState::mn}},
        {"a torque too large for a double", [] { Design.T1 = 1.5e308; }, FloatFault::Overflow,
         {&DesignState::KF},
         {&DesignState::mn_bend, &DesignState::d1, &DesignState::mn}},
        {"a rack with a helix angle of 100 degrees and force input",
         [] { RackLoadedBy(true, 500); SetHelixAngle(100); }, FloatFault::Invalid,
         {&DesignState::KHbeta}, {&DesignState::mn_bend, &DesignState::d1}},
        {"a rack with a helix angle of 100 degrees and torque input",
         [] { RackLoadedBy(false, 500); SetHelixAngle(100); }, FloatFault::Invalid,
         {&DesignState::mn_bend}, {&DesignState::d1, &DesignState::mn_cont}},
    };
    return cases;
}
// clang-format on

class FailingPasses : public testing::TestWithParam<std::size_t> {};

TEST_P(FailingPasses, stop_at_the_failing_operation_and_keep_what_was_written) {
    const FailureCase &c = FailureCases()[GetParam()];
    InitDesignState();
    // Mark every value so that "written by the failed pass" can be told from "kept".
    for (M m : c.untouched) {
        // The mark has an exact binary form, so the equality checks below need no tolerance.
        Design.*m = -12345.5;
    }
    for (M m : c.written) {
        Design.*m = -12345.5;
    }
    c.setUp();
    try {
        Recalculate();
        // Reached only if nothing was thrown; the field checks below run even then.
        ADD_FAILURE() << c.title << ": the pass finished";
    } catch (const FloatError &error) {
        EXPECT_EQ(error.fault(), c.fault) << c.title << ": " << error.what();
    }
    for (M m : c.written) {
        EXPECT_NE(Design.*m, -12345.5) << c.title;
        // Needed beside the check above, which a NaN would pass, as it differs from every number.
        EXPECT_TRUE(std::isfinite(Design.*m)) << c.title;
    }
    for (M m : c.untouched) {
        EXPECT_EQ(Design.*m, -12345.5) << c.title;
    }
}

// With no name generator the tests are numbered by position, so a case added in the middle
// renumbers those after it; the title in the messages tells which one failed.
INSTANTIATE_TEST_SUITE_P(Engine, FailingPasses,
                         testing::Range<std::size_t>(0, FailureCases().size()));

// The cosine of pi / 2 in double is about 6e-17, positive and not zero, so the pass finishes where
// 100 degrees fails. The tiny psi_d1 makes d1 huge, yet mn_cont, d1 times that cosine over z1,
// vanishes.
TEST(Recalculation, a_helix_angle_of_exactly_90_degrees_lets_bending_govern) {
    InitDesignState();
    SetHelixAngle(90);
    Recalculate();
    EXPECT_GT(Design.d1, 1e4);
    EXPECT_LT(Design.mn_cont, 1e-6);
    EXPECT_EQ(Design.mn, Design.mn_bend);
}

TEST(FloatErrors, carry_the_three_messages) {
    EXPECT_STREQ(FloatError(FloatFault::Invalid).what(), "Invalid floating point operation");
    EXPECT_STREQ(FloatError(FloatFault::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(FloatError(FloatFault::Overflow).what(), "Floating point overflow");
}

TEST(FloatErrors, checked_operations_classify_each_failure_and_let_underflow_pass) {
    // Gives -1 when nothing is thrown, which lets one comparison cover both failures and harmless
    // operations.
    auto faultOf = [](const std::function<Real()> &op) -> int {
        try {
            op();
            return -1;
        } catch (const FloatError &e) {
            return static_cast<int>(e.fault());
        }
    };
    // 0 / 0 has no value and counts as Invalid although the divisor is zero; likewise Ln has a
    // pole at 0 but is undefined below it.
    EXPECT_EQ(faultOf([] { return Real(0) / Real(0); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Real(1) / Real(0); }), int(FloatFault::DivisionByZero));
    EXPECT_EQ(faultOf([] { return Ln(Real(0)); }), int(FloatFault::DivisionByZero));
    EXPECT_EQ(faultOf([] { return Ln(Real(-1)); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Sqrt(Real(-1e-300)); }), int(FloatFault::Invalid));
    EXPECT_EQ(faultOf([] { return Real(1e308) * Real(10); }), int(FloatFault::Overflow));
    // The largest double is about 1.797e308, whose logarithm is about 709.78, so 710 is just past
    // the limit.
    EXPECT_EQ(faultOf([] { return Exp(Real(710)); }), int(FloatFault::Overflow));
    // The true product, 1e-600, is below the smallest double and becomes 0 without an error.
    EXPECT_EQ(faultOf([] { return Real(1e-300) * Real(1e-300); }), -1);
    EXPECT_EQ(faultOf([] { return Exp(Real(-800)); }), -1);
    // std::cbrt would return -2 here; Cbrt refuses a negative operand.
    EXPECT_EQ(faultOf([] { return Cbrt(Real(-8)); }), int(FloatFault::Invalid));
    EXPECT_NEAR(Cbrt(Real(27)).d(), 3, 1e-14);
}

} // namespace
