/*
 * Holds the rules for the input fields against a table of typed texts, and the field tooltips
 * against what the fields really accept. A text goes through two steps: reading stores a number in
 * the state and returns a refusal or none, and only after an acceptance does DeriveField bring the
 * dependent values up to date. The later tests cover the other ways in which inputs change: the
 * switches, a row of the material table and a picked scheme. Nearly all of them begin with
 * InitDesignState, so the numbers expected here rest on its defaults, such as 20 and 40 teeth and
 * a facewidth ratio of 15.
 */
#include "FieldMessages.h"
#include "Places.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Inputs.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

using namespace gearmod::test;

// One typed text for one field. The state is prepared by the case, the text is read, and the
// predicate then judges the whole state, so that a case can also check what must not have changed.
struct FieldCase {
    const char *name;
    std::function<void(DesignState &)> before; // the other inputs
    int field;
    const char *text;
    const char *refusal; // nullptr: accepted
    // What the state holds afterwards: after the refusal, or after the derived values.
    std::function<bool(const DesignState &)> holds;
};

// For values that pass through pi or a cosine, where the last bits may differ; the other cases
// compare exactly.
bool Near(double a, double b) {
    return std::abs(a - b) < 1e-12;
}

// For cases that need nothing but the start-up state.
void Nothing(DesignState &) {}

// clang-format off
const std::vector<FieldCase> &FieldCases() {
    // The refused cases show that the number is stored all the same: 3.99 teeth stay in z1 while
    // psi_d1 keeps its 0.75. A text that cannot be read as a number, such as "20 " or "15,0",
    // leaves 0 in the variable. Leading blanks are accepted, trailing ones are not. For z1 of 4
    // the derived psi_d1 is 15 / 4. The helix angle moves fH from 770 to 690 at 1e-8 degrees.
    static const std::vector<FieldCase> cases = {
        {"z1 of 4 teeth", Nothing, 1, "4", nullptr, [](auto &design) { return design.z1 == 4 && design.psi_d1 == 15.0 / 4; }},
        {"z1 below 4 teeth", Nothing, 1, "3.99", Message1a, [](auto &design) { return design.z1 == 3.99 && design.psi_d1 == 0.75; }},
        {"z1 with a trailing blank", Nothing, 1, "20 ", Message1a, [](auto &design) { return design.z1 == 0; }},
        {"z1 above z2", Nothing, 1, "41", Message1b, [](auto &design) { return design.z1 == 41 && design.psi_d1 == 0.75; }},
        {"z1 equal to z2", Nothing, 1, "40", nullptr, [](auto &design) { return design.z1 == 40; }},
        {"z1 fractional, leading blanks", Nothing, 1, "  20.5", nullptr, [](auto &design) { return design.z1 == 20.5; }},
        {"z2 empty", Nothing, 2, "", Message2a, [](auto &design) { return design.z2 == 0; }},
        {"z2 below z1", Nothing, 2, "19", Message2b, [](auto &design) { return design.z2 == 19; }},
        {"z2 of a rack already", [](auto &design) { design.z2 = RackTeeth; }, 2, "60", nullptr, [](auto &design) { return design.z2 == 60; }},
        {"z2 refused while the pinion runs on a rack", [](auto &design) { ChooseRack(design); }, 2, "x", Message2a, [](auto &design) { return design.z2 == 0; }},
        {"helix angle 0", Nothing, 3, "0", nullptr, [](auto &design) { return design.fH == 770 && design.beta == 0; }},
        {"helix angle 9e-9 degrees", Nothing, 3, "0.000000009", nullptr, [](auto &design) { return design.fH == 770; }},
        {"helix angle 1e-8 degrees", Nothing, 3, "1e-8", nullptr, [](auto &design) { return design.fH == 690; }},
        {"helix angle 15 degrees", Nothing, 3, "15", nullptr, [](auto &design) {
            // An accepted angle is turned into radians and psi_d1 takes in its cosine: 15 *
            // cos(15°) / 20 = 0.724444. A refused angle gets no such conversion, which is why -1
            // stands as typed in the next case.
            return Near(design.beta, 15 * std::numbers::pi / 180) &&
                   Near(design.psi_d1, 15 * std::cos(15 * std::numbers::pi / 180) / 20); }},
        {"negative helix angle, kept in degrees", Nothing, 3, "-1", Message3, [](auto &design) { return design.beta == -1 && design.fH == 770; }},
        {"helix angle with a comma", Nothing, 3, "15,0", Message3, [](auto &design) { return design.beta == 0; }},
        {"torque 0", Nothing, 4, "0", Message4a, [](auto &design) { return design.T1 == 0; }},
        {"torque 800", Nothing, 4, "800", nullptr, [](auto &design) { return design.T1 == 800 && design.F2 == 0; }},
        {"force 0", [](auto &design) { design.ForceInput = true; }, 4, "0", Message4b, [](auto &design) { return design.F2 == 0 && design.T1 == 500; }},
        {"force 2000", [](auto &design) { design.ForceInput = true; }, 4, "2000", nullptr, [](auto &design) { return design.F2 == 2000 && design.T1 == 500; }},
        {"facewidth ratio 0", Nothing, 5, "0", Message5, [](auto &design) { return design.psi_m == 0 && design.psi_d1 == 0.75; }},
        {"facewidth ratio 10", Nothing, 5, "10", nullptr, [](auto &design) { return design.psi_d1 == 0.5; }},
        {"scheme 0", Nothing, 6, "0", Message6, [](auto &design) { return design.Scheme == 0; }},
        {"scheme 8", Nothing, 6, "8", Message6, [](auto &design) { return design.Scheme == 8; }},
        {"scheme 2.5", Nothing, 6, "2.5", Message6, [](auto &design) { return design.Scheme == 0; }},
        {"scheme 3 and a blank", Nothing, 6, "3 ", Message6, [](auto &design) { return design.Scheme == 0; }},
        {"scheme 07 makes KHbeta an estimate again", [](auto &design) { design.KHbetaGiven = true; }, 6, "07", nullptr, [](auto &design) {
            // Two things at once: the leading zero does not hinder reading 7, and accepting a
            // scheme clears the flag that the case has set.
            return design.Scheme == 7 && !design.KHbetaGiven; }},
        {"KHbeta 0.99", Nothing, 7, "0.99", Message7, [](auto &design) { return design.KHbeta == 0.99 && !design.KHbetaGiven; }},
        {"KHbeta 1 is given", Nothing, 7, "1", nullptr, [](auto &design) { return design.KHbeta == 1 && design.KHbetaGiven; }},
        {"KA with a decimal comma", Nothing, 8, "1,5", Message8, [](auto &design) { return design.KA == 0; }},
        {"KA 0.5", Nothing, 8, "0.5", Message8, [](auto &design) { return design.KA == 0.5; }},
        {"KA 1", Nothing, 8, "1", nullptr, [](auto &design) { return design.KA == 1; }},
        {"bending limit 0", Nothing, 9, "0", Message9, [](auto &design) { return design.SigmaFlim0 == 0; }},
        {"bending limit 315", Nothing, 9, "315", nullptr, [](auto &design) { return design.SigmaFlim0 == 315; }},
        {"contact limit -5", Nothing, 10, "-5", Message10, [](auto &design) { return design.SigmaHlim0 == -5; }},
        {"contact limit 1e3", Nothing, 10, "1e3", nullptr, [](auto &design) { return design.SigmaHlim0 == 1000; }},
        {"hardness x", Nothing, 11, "x", Message11, [](auto &design) { return design.VHV == 0; }},
        {"hardness 400", Nothing, 11, "400", nullptr, [](auto &design) { return design.VHV == 400; }},
    };
    return cases;
}
// clang-format on

class FieldRules : public testing::TestWithParam<std::size_t> {};

// Reading and deriving are called separately here, as two steps, so a refused text can be seen to
// leave the derived values as they were.
TEST_P(FieldRules,
       a_text_is_stored_then_refused_with_its_message_or_accepted_with_its_derived_values) {
    const FieldCase &c = FieldCases()[GetParam()];
    DesignState design;
    InitDesignState(design);
    c.before(design);
    // Reads the text into the state and reports in one call. The refusal carries the plain message
    // and also a wording with places for values, and both are checked.
    const Refusal refused = ReadFieldRefusal(design, c.field, c.text);
    const char *refusal = refused.Message;
    EXPECT_TRUE(EveryPlaceFilled(refused.Said()));
    if (c.refusal == nullptr) {
        // The message is streamed only when the check fails, that is when the pointer is not null,
        // so no null pointer is printed.
        EXPECT_EQ(refusal, nullptr) << refusal;
        DeriveField(design, c.field);
    } else {
        // Ends the test at once when a text was wrongly accepted, since there is then no message
        // to compare.
        ASSERT_NE(refusal, nullptr);
        EXPECT_STREQ(refusal, c.refusal);
    }
    EXPECT_TRUE(c.holds(design));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldRules, testing::Range<std::size_t>(0, FieldCases().size()),
                         [](const testing::TestParamInfo<std::size_t> &info) {
                             // Other characters than letters and digits become underscores, as
                             // GoogleTest requires. Names must stay distinct after that: titles
                             // differing only in "1.5" and "1,5" would both end in 1_5.
                             std::string name = FieldCases()[info.param].name;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(FieldRules, every_field_has_its_rule_in_the_order_of_the_fields) {
    // The variable each field feeds, in the order of the fields.
    using Variable = double (*)(const DesignState &);
    // Functions and not pointers to members, because the scheme is no double and has to be
    // converted to stand in the same table.
    const Variable variables[] = {
        [](const DesignState &s) { return s.z1; },
        [](const DesignState &s) { return s.z2; },
        [](const DesignState &s) { return s.beta; },
        [](const DesignState &s) { return s.T1; },
        [](const DesignState &s) { return s.psi_m; },
        [](const DesignState &s) { return static_cast<double>(s.Scheme); },
        [](const DesignState &s) { return s.KHbeta; },
        [](const DesignState &s) { return s.KA; },
        [](const DesignState &s) { return s.SigmaFlim0; },
        [](const DesignState &s) { return s.SigmaHlim0; },
        [](const DesignState &s) { return s.VHV; },
    };
    // A new field without an entry here stops the build, so the loop below cannot run past the
    // table.
    static_assert(std::size(variables) == FieldCount, "a variable for every field");
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        EXPECT_EQ(FieldRuleOf(n).Number, n);
        DesignState design;
        // A fresh state for every field, so that a number stored for an earlier one cannot satisfy
        // the check.
        InitDesignState(design);
        // Store puts the number in as it is, without the checks of reading: 1234 is far outside
        // the schemes 1 to 7 and is kept, and for the helix angle it is not converted. Being
        // whole, it also survives the scheme's integer. Field 4 feeds T1 because the start-up
        // state takes a torque.
        FieldRuleOf(n).Store(design, 1234);
        EXPECT_EQ(variables[n - 1](design), 1234) << "field " << n;
        EXPECT_EQ(FieldRuleOf(n).Value(design), 1234) << "field " << n;
        EXPECT_EQ(FieldRuleOf(n).WholeNumber, n == 6);
    }
    // Numbers start at 1, so 0 and one past the last field are both errors and must throw.
    EXPECT_THROW(FieldRuleOf(0), std::out_of_range);
    EXPECT_THROW(FieldRuleOf(static_cast<int>(FieldCount) + 1), std::out_of_range);
}

// What each field's tooltip says, in each state of the window.
TEST(FieldHints, each_field_says_its_quantity_unit_range_and_decimal_point) {
    // The first round of texts belongs to the start-up state, a cylindrical pair loaded by a
    // torque; the states in which fields 2 and 4 speak differently follow below.
    DesignState design;
    InitDesignState(design);
    const char *hints[] = {
        "Pinion teeth number z₁:\nwhole or decimal number, at least 4, at most z₂; decimal point, "
        "not comma.",
        "Wheel teeth number z₂:\nwhole or decimal number, at least 4, at least z₁; decimal point, "
        "not comma.",
        "Helix angle β [°]:\nwhole or decimal number, at least 0; decimal point, not comma.",
        "Torque in the pinion T₁ [N·m]:\nwhole or decimal number, greater than 0; decimal point, "
        "not comma.",
        "Facewidth ratio ψm = b/mn:\nwhole or decimal number, greater than 0; decimal point, not "
        "comma.",
        "Scheme number:\nwhole number, at least 1, at most 7.\nA scheme typed or picked makes KHβ "
        "an estimate again.",
        "Face load distribution factor KHβ:\nwhole or decimal number, at least 1; decimal point, "
        "not comma.\nA typed value stays fixed; a scheme typed or picked makes it an estimate "
        "again.",
        "Application factor KA:\nwhole or decimal number, at least 1; decimal point, not comma.",
        "Fatigue bending limit σ⁰Flimb [MPa]:\nwhole or decimal number, greater than 0; decimal "
        "point, not comma.",
        "Fatigue contact limit σ⁰Hlim [MPa]:\nwhole or decimal number, greater than 0; decimal "
        "point, not comma.",
        "Surface hardness VHV (Vickers):\nwhole or decimal number, greater than 0; decimal point, "
        "not comma.",
    };
    // The names are plainer than the tooltips: z1 and KHbeta instead of subscripts and Greek
    // letters, mostly without units. They are listed in the order of the fields, as the tooltips
    // are.
    const char *names[] = {"Pinion teeth number z1",
                           "Wheel teeth number z2",
                           "Helix angle β",
                           "Torque in the pinion T1",
                           "Facewidth ratio b/m",
                           "Scheme number",
                           "Face load distribution factor KHbeta",
                           "Application factor KA",
                           "Fatigue bending limit",
                           "Fatigue contact limit",
                           "Surface hardness VHV"};
    // Both tables must grow together with the fields, or the loop would read beyond their ends.
    static_assert(std::size(hints) == FieldCount && std::size(names) == FieldCount,
                  "a hint and a name for every field");
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        EXPECT_EQ(FieldHint(n, design).English(), hints[n - 1]) << "field " << n;
        EXPECT_EQ(FieldName(n, design).English(), names[n - 1]) << "field " << n;
    }

    // With a rack, field 2 has no number to type, and with a force, field 4 changes its quantity
    // and unit. The texts have to follow the state at each call.
    ChooseRack(design);
    ChooseForce(design);
    EXPECT_EQ(FieldName(2, design).English(), "Rack teeth number");
    EXPECT_EQ(FieldHint(2, design).English(),
              "Rack teeth number:\ninfinite, shown as oo; the field takes no input for a rack.");
    EXPECT_EQ(FieldName(4, design).English(), "Force in the rack F2");
    EXPECT_EQ(FieldHint(4, design).English(),
              "Force in the rack F₂ [N]:\nwhole or decimal number, greater than "
              "0; decimal point, not comma.");
    // Going back to torque must bring back the first name, so the text depends on the present
    // state and not on the way there.
    ChooseTorque(design);
    EXPECT_EQ(FieldName(4, design).English(), "Torque in the pinion T1");
}

// A bound that a tooltip states: "at least 4", "greater than 0", "at most 7", or a partner's
// symbol in place of the number.
struct StatedBound {
    // The phrase tells both the side of the bound and whether the bound itself is allowed: "at
    // least" and "at most" include it, "greater than" and "less than" do not.
    std::string phrase; // "at least", "greater than", "at most", "less than"
    std::string bound;
};

// Collects the bounds in the order of the text. "at least 4, at most z₂; decimal point" gives the
// pairs "at least", "4" and "at most", "z₂". A bound ends at a comma, a semicolon or a full stop,
// so a tooltip has to state its bounds as whole numbers to be read correctly here.
std::vector<StatedBound> BoundsIn(const std::string &hint) {
    static const std::regex stated("(at least|greater than|at most|less than) ([^,;.]+)");
    std::vector<StatedBound> bounds;
    for (auto it = std::sregex_iterator(hint.begin(), hint.end(), stated);
         it != std::sregex_iterator(); ++it) {
        // The match points into the tooltip's text; converting to strings copies the parts, so the
        // bounds outlive it.
        bounds.push_back({(*it)[1], (*it)[2]});
    }
    return bounds;
}

// A number as the user types it, with a decimal point whatever the locale.
std::string Text(double value) {
    // Without a format, to_chars writes the shortest text that reads back as the same double, at
    // most 24 characters, so 40 are enough. This exactness lets the tiny steps around a bound
    // survive the way through text.
    std::array<char, 40> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    // No terminating zero is written, so the string is cut at the returned end.
    return {text.data(), written.ptr};
}

// The reverse of Text for the bounds found in tooltips, likewise independent of the locale. A text
// that does not begin with a number gives 0.
double Number(const std::string &text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each tooltip is held against the commits: every bound it states is where the field's commit
// begins or ends to accept, the kind of number it names is what the field reads, and a decimal
// comma is refused where it names the point. The field's partner is set free of its bound
// first, and set to a value of its own where the tooltip names it.
TEST(FieldHints, what_each_tooltip_states_is_what_the_commit_accepts) {
    // Runs through all fields for one kind of load. The load matters for field 4, which stores
    // into T1 or F2 accordingly.
    const auto probe = [](bool force) {
        DesignState design;
        for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
            const FieldRule &rule = FieldRuleOf(n);
            // The tooltip is taken from the state that the previous field's last probe left, which
            // still carries the force flag; so at field 4 the tooltip already speaks of the force
            // when a force is probed.
            const std::string hint = FieldHint(n, design).English();
            SCOPED_TRACE(hint);
            // Each probe starts from the defaults, as even a refused text changes the state. A
            // partner of 0 is taken as setting no bound: a pinion of 4 teeth is expected to pass
            // although z2 is then 0.
            const auto accepts = [&](const std::string &text, double partner = 0) {
                InitDesignState(design);
                design.ForceInput = force;
                if (rule.Partner != 0) {
                    FieldRuleOf(rule.Partner).Store(design, partner);
                }
                return ReadField(design, n, text) == nullptr;
            };
            const std::vector<StatedBound> bounds = BoundsIn(hint);
            // Without this check a tooltip that states no bound would skip the loop below and pass
            // untested.
            ASSERT_FALSE(bounds.empty());
            double lowest = 0;
            for (const StatedBound &stated : bounds) {
                // A bound that does not begin with a digit is the partner's symbol, such as z₂.
                // The partner is then given 30 and the field is probed around 30, well above its
                // own lower bound of 4.
                const bool isPartner = !std::isdigit(static_cast<unsigned char>(stated.bound[0]));
                const double at = isPartner ? 30 : Number(stated.bound);
                const double partner = isPartner ? at : 0;
                const bool fromBelow =
                    stated.phrase == "at least" || stated.phrase == "greater than";
                // The step has to be small yet change the double. At 4 it is 4e-15, some times the
                // spacing of doubles there; at 0 a relative step would vanish, so 1e-300 is used,
                // and a whole-number field can move by no less than 1.
                const double step = rule.WholeNumber ? 1 : at == 0 ? 1e-300 : std::abs(at) * 1e-15;
                const double outside = fromBelow ? at - step : at + step;
                const double inside = fromBelow ? at + step : at - step;
                const bool boundAccepted =
                    stated.phrase == "at least" || stated.phrase == "at most";
                const auto text = [&](double v) {
                    return rule.WholeNumber ? Text(static_cast<double>(std::lround(v))) : Text(v);
                };
                // Three probes fix the bound from both sides: for "at least 4" the text 4 passes,
                // 4 - 4e-15 is refused and 4 + 4e-15 passes; for "greater than 0" the 0 itself is
                // refused.
                EXPECT_EQ(accepts(text(at), partner), boundAccepted) << stated.phrase << " " << at;
                EXPECT_FALSE(accepts(text(outside), partner)) << text(outside);
                EXPECT_TRUE(accepts(text(inside), partner)) << text(inside);
                // Remembers the lower bound given as a number, as the probes after the loop need a
                // value that is surely allowed. Partner bounds are left out because those probes
                // set the partner free.
                if (fromBelow && !isPartner) {
                    lowest = at;
                }
            }
            // The other tooltips say "whole or decimal number", which does not contain this
            // phrase, so the search tells the two kinds apart.
            const bool whole = hint.find("whole number") != std::string::npos;
            EXPECT_EQ(whole, rule.WholeNumber);
            // A number with a fraction just above the lower bound: 5.5 for the teeth, 2.5 for
            // KHbeta. The scheme's 2.5 lies between 1 and 7, so its refusal can come only from the
            // fraction.
            EXPECT_EQ(accepts(Text(lowest + 1.5)), !whole);
            if (hint.find("decimal point, not comma") != std::string::npos) {
                EXPECT_TRUE(accepts(Text(lowest + 1.5)));
                std::string comma = Text(lowest + 1.5);
                // The lower bound is whole, so the text has a point to replace; 5.5 becomes "5,5",
                // and the same digits must now be refused.
                comma[comma.find('.')] = ',';
                EXPECT_FALSE(accepts(comma));
            } else {
                // A tooltip may leave out the decimal point only where no fraction can be typed.
                EXPECT_TRUE(whole);
            }
        }
    };
    probe(false);
    probe(true);
}

TEST(HelixAngle, an_angle_too_large_to_convert_is_held_as_infinite_radians_and_raises_overflow) {
    DesignState design;
    InitDesignState(design);
    try {
        // The angle itself fits a double, but its product with pi exceeds the largest one, about
        // 1.8e308, before the division by 180 could bring it back.
        SetHelixAngle(design, 1.7e308);
        FAIL() << "no overflow";
    } catch (const FloatError &error) {
        EXPECT_EQ(error.fault(), FloatFault::Overflow);
    }
    // The error comes after the state has been written: beta is infinite, its cosine and hence
    // psi_d1 are NaN, and fH has the value for a helical pair. A caller that catches the error
    // must reckon with these values in the state.
    EXPECT_TRUE(std::isinf(design.beta));
    EXPECT_TRUE(std::isnan(design.psi_d1));
    EXPECT_EQ(design.fH, 690);
}

TEST(Switches, each_switch_sets_what_it_sets_and_leaves_the_rest) {
    DesignState design;
    InitDesignState(design);
    // The start-up values are moved away first, so that a reset by a switch can be told from a
    // value that was never changed.
    SetHelixAngle(design, 15);
    design.z2 = 60;
    design.Scheme = 5;
    design.KHbetaGiven = true;

    // Choosing the bevel pair resets the wheel to 40 teeth, the scheme to 1 and the helix angle to
    // 0, and with the angle go fH and psi_d1, which returns to 15 / 20 = 0.75.
    ChooseBevel(design);
    EXPECT_EQ(design.GearingType, BevelGears);
    EXPECT_EQ(design.VirtualGear, AtBackCone);
    EXPECT_EQ(design.Scheme, 1);
    EXPECT_EQ(design.z2, 40);
    EXPECT_EQ(design.beta, 0);
    EXPECT_EQ(design.fH, 770);
    EXPECT_EQ(design.psi_d1, 0.75);

    // Set once more after the reset, to show that the choice of the virtual gear does not touch
    // the wheel.
    design.z2 = 60;
    ChooseMidstOfWidth(design);
    EXPECT_EQ(design.VirtualGear, AtMidstOfWidth);
    EXPECT_EQ(design.z2, 60);
    EXPECT_EQ(design.Scheme, 1);

    // The rack brings its own teeth number and scheme 3, but the virtual gear keeps the last
    // choice, although a rack is no bevel pair.
    ChooseRack(design);
    EXPECT_EQ(design.GearingType, RackAndPinion);
    EXPECT_EQ(design.z2, RackTeeth);
    EXPECT_EQ(design.Scheme, 3);
    EXPECT_EQ(design.VirtualGear, AtMidstOfWidth);

    // The two load switches carry the bare number across without converting it: 2000 N·m becomes
    // 2000 N, and on the way back 800 N becomes 800 N·m. The load has to be changed in between to
    // show that the second switch copies too.
    design.T1 = 2000;
    ChooseForce(design);
    EXPECT_TRUE(design.ForceInput);
    EXPECT_EQ(design.F2, 2000);
    design.F2 = 800;
    ChooseTorque(design);
    EXPECT_FALSE(design.ForceInput);
    EXPECT_EQ(design.T1, 800);

    // Coming from the rack, the wheel must get a finite teeth number again, so z2 goes back to 40.
    ChooseCylindrical(design);
    EXPECT_EQ(design.GearingType, CylindricalGears);
    EXPECT_EQ(design.z2, 40);
    EXPECT_EQ(design.Scheme, 3);
    // No switch touches a given KHbeta.
    EXPECT_TRUE(design.KHbetaGiven);
}

TEST(Materials, a_row_gives_the_leading_whole_numbers_of_its_texts) {
    // The hardness column holds a range, of which the first three characters are taken: "190" out
    // of "190··270".
    const MaterialTexts range = TakeMaterial("190\u00B7\u00B7270", "430", "315");
    EXPECT_EQ(range.Hardness, "190");
    EXPECT_EQ(range.Contact, "430");
    EXPECT_EQ(range.Bending, "315");
    // The contact limit may have four digits and must not be cut at three as the hardness is.
    const MaterialTexts four = TakeMaterial("615\u00B7\u00B7700", "1288", "740");
    EXPECT_EQ(four.Hardness, "615");
    EXPECT_EQ(four.Contact, "1288");
    // Characters, not bytes: a middle dot at the third place is taken whole.
    EXPECT_EQ(TakeMaterial("50\u00B7\u00B7", "1", "").Hardness, "50\u00B7");
}

TEST(Materials, applying_a_row_estimates_KHbeta_unless_given_and_forms_the_load_factors) {
    DesignState design;
    InitDesignState(design);
    // Applying a row fills the three strengths and forms KHbeta, KF and KH at once; no Recalculate
    // is called here, so these values must come from ApplyMaterial itself.
    ApplyMaterial(design, TakeMaterial("615\u00B7\u00B7700", "1288", "740"));
    EXPECT_EQ(design.VHV, 615);
    EXPECT_EQ(design.SigmaHlim0, 1288);
    EXPECT_EQ(design.SigmaFlim0, 740);
    // The hard table for scheme 3 at psi_d1 0.75.
    EXPECT_NEAR(design.KHbeta, 1 + 0.2438 * 0.75 + 0.1406 * 0.5625, 1e-12);
    // KA is still 1.5, and KHbeta is 1 + 0.18285 + 0.0790875 = 1.2619375, so both load factors
    // come to about 1.8929.
    EXPECT_EQ(design.KF, design.KA * design.KHbeta);
    EXPECT_EQ(design.KH, design.KF);

    design.KHbeta = 1.5;
    // With the flag set, the second row changes the strengths but leaves the typed 1.5, and KF
    // becomes 1.5 * 1.5 = 2.25.
    design.KHbetaGiven = true;
    ApplyMaterial(design, TakeMaterial("190\u00B7\u00B7270", "430", "315"));
    EXPECT_EQ(design.KHbeta, 1.5);
    EXPECT_EQ(design.KF, 1.5 * 1.5);
}

TEST(Schemes, a_pick_makes_KHbeta_an_estimate_again_also_for_the_same_scheme) {
    DesignState design;
    InitDesignState(design);
    design.KHbetaGiven = true;
    // Scheme 3 is already the start-up scheme, so the number does not change; the pick alone must
    // clear the flag.
    PickScheme(design, 3);
    EXPECT_EQ(design.Scheme, 3);
    EXPECT_FALSE(design.KHbetaGiven);
}

} // namespace
