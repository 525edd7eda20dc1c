#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace gearmod;

namespace {

// The governing module's tooltip at start-up: its standard modules, and what the pair gets with
// each (the values of the module choice's own tests).
const std::string AtStartModuleHint =
    "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)\n"
    "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n  bending 13.3 % of "
    "σFP, contact 77.2 % of σHP\n"
    "With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n  bending 19.8 % of "
    "σFP, contact 94.3 % of σHP";

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { InitDesignState(design); }
    DesignState design;
};

// What the window shows straight after start-up, as the design state's defaults and their first
// pass give it: the fields' texts and the results' texts, hints and readings.
TEST_F(PresentationTest, the_start_up_state_shows_the_default_inputs_and_their_results) {
    const char *const fields[] = {"20",    "40",  "0",   "500", "15", "3",
                                  "1.117", "1.5", "400", "700", "200"};
    static_assert(std::size(fields) == FieldCount, "a start text for every field");
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        EXPECT_EQ(FieldText(n, design), fields[static_cast<std::size_t>(n - 1)]) << "field " << n;
    }

    const Presentation shown = Present(design);

    // clang-format off
    // role                      text     reading                                               hint
    const std::vector<std::tuple<Role, const char *, const char *, const char *>> results = {
        {Role::ModuleFromBending,  "4.079", "Module from bending 4.079 mm",                       "Standard normal module at least 4.079 mm: 5 (rank 1), 4.5 (rank 2)"},
        {Role::ModuleFromContact,  "6.730", "Module from contact 6.730 mm",                       "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)"},
        {Role::Module,             "6.730", "Module 6.730 mm; standard 8 rank 1, 7 rank 2",       AtStartModuleHint.c_str()},
        {Role::FaceWidth,          "101.0", "Face width 101.0 mm",                                ""},
        {Role::ConeFacewidthRatio, "0.000", "Cone facewidth ratio 0.000, outside 0.25 to 0.35",   ""},
    };
    // clang-format on
    for (const auto &[role, text, reading, hint] : results) {
        const ResultView &result = shown.Result(role);
        EXPECT_EQ(result.Text, text) << result.Name;
        EXPECT_EQ(result.Reading.English(), reading) << result.Name;
        EXPECT_EQ(result.Hint.English(), hint) << result.Name;
    }
    // psi_L is 0 before any bevel pass: outside its range, so the hidden value blinks from start.
    EXPECT_TRUE(shown.Result(Role::ConeFacewidthRatio).OutsideRange);
    EXPECT_FALSE(shown.Result(Role::Module).OutsideRange);
}

TEST_F(PresentationTest, each_result_is_named_for_what_it_is) {
    // clang-format off
    // role                       name
    const std::vector<std::pair<Role, const char *>> names = {
        {Role::ModuleFromBending,  "Module from bending"},
        {Role::ModuleFromContact,  "Module from contact"},
        {Role::Module,             "Module"},
        {Role::FaceWidth,          "Face width"},
        {Role::ConeFacewidthRatio, "Cone facewidth ratio"},
    };
    // clang-format on
    const Presentation shown = Present(design);
    for (const auto &[role, name] : names) {
        EXPECT_EQ(shown.Result(role).Name, name);
        EXPECT_EQ(ResultName(role), name);
    }
}

struct ResultCase {
    const char *name;
    std::function<void(DesignState &)> set;
    Role role;
    const char *text;
    const char *reading;
    const char *hint;
};

// clang-format off
// name                            what the state holds                            role                      text       reading                                              hint
const std::vector<ResultCase> ResultCases = {
    {"a module of two digits",     [](DesignState &s) { s.mn_bend = 12.3456; },    Role::ModuleFromBending,  "12.346",  "Module from bending 12.346 mm",                     "Standard normal module at least 12.346 mm: 16 (rank 1), 14 (rank 2)"},
    {"a module shown rounded",     [](DesignState &s) { s.mn_cont = 3.9996; },     Role::ModuleFromContact,  "4.000",   "Module from contact 4.000 mm",                      "Standard normal module at least 4.000 mm: 4 (rank 1), 4.5 (rank 2)"},
    {"a module above both ranks",  [](DesignState &s) { s.mn = 120; },             Role::Module,             "120.000", "Module 120.000 mm; no standard module",            "Standard normal module at least 120.000 mm: none (rank 1 ends at 100), none (rank 2 ends at 90)"},
    {"a module not a number",      [](DesignState &s) { s.mn = std::nan(""); },    Role::Module,             "  nan",   "Module nan mm",                                     ""},
    {"a face width of 50",         [](DesignState &s) { s.b = 50; },               Role::FaceWidth,          " 50.0",   "Face width 50.0 mm",                                ""},
    {"a face width of 123.456",    [](DesignState &s) { s.b = 123.456; },          Role::FaceWidth,          "123.5",   "Face width 123.5 mm",                               ""},
    {"a cone ratio inside",        [](DesignState &s) { s.psi_L = 0.313; },        Role::ConeFacewidthRatio, "0.313",   "Cone facewidth ratio 0.313",                        ""},
    {"a cone ratio outside",       [](DesignState &s) { s.psi_L = 0.671; },        Role::ConeFacewidthRatio, "0.671",   "Cone facewidth ratio 0.671, outside 0.25 to 0.35",  ""},
    // Values that no longer fit their place, or would read as zero, in a shorter form; the reading
    // and the hint say what the label shows.
    {"a module of three digits",   [](DesignState &s) { s.mn_cont = 123.456; },    Role::ModuleFromContact,  "123.46",  "Module from contact 123.46 mm",                     "Standard normal module at least 123.46 mm: none (rank 1 ends at 100), none (rank 2 ends at 90)"},
    {"a module of 118 digits",     [](DesignState &s) { s.mn_bend = 5.2718e117; }, Role::ModuleFromBending,  "5e+117",  "Module from bending 5e+117 mm",                     "Standard normal module at least 5e+117 mm: none (rank 1 ends at 100), none (rank 2 ends at 90)"},
    {"the governing module, huge", [](DesignState &s) { s.mn = 5.2718e117; },      Role::Module,             "5e+117",  "Module 5e+117 mm; no standard module",              "Standard normal module at least 5e+117 mm: none (rank 1 ends at 100), none (rank 2 ends at 90)"},
    {"a tiny module",              [](DesignState &s) { s.mn = 1e-100; },          Role::Module,             "1e-100",  "Module 1e-100 mm; standard 0.05 rank 1, 0.055 rank 2", "Standard normal module at least 1e-100 mm: 0.05 (rank 1), 0.055 (rank 2)\n"
                                                                                                                                                                                    "With 0.05 (rank 1): b 0.8 mm, d1 1.000 mm, d2 2.000 mm, a 1.500 mm\n  bending 54282555.0 % of σFP, contact 156172.9 % of σHP\n"
                                                                                                                                                                                    "With 0.055 (rank 2): b 0.8 mm, d1 1.100 mm, d2 2.200 mm, a 1.650 mm\n  bending 40783287.0 % of σFP, contact 135368.2 % of σHP"},
    {"a small module",             [](DesignState &s) { s.mn_bend = 0.0004; },     Role::ModuleFromBending,  "0.0004",  "Module from bending 0.0004 mm",                     "Standard normal module at least 0.0004 mm: 0.05 (rank 1), 0.055 (rank 2)"},
    {"a face width of 202 digits", [](DesignState &s) { s.b = 1.7e201; },          Role::FaceWidth,          "2e+201",  "Face width 2e+201 mm",                              ""},
    {"a face width of 9999.9",     [](DesignState &s) { s.b = 9999.94; },          Role::FaceWidth,          "9999.9",  "Face width 9999.9 mm",                              ""},
    {"a cone ratio of zero",       [](DesignState &s) { s.psi_L = -0.0; },         Role::ConeFacewidthRatio, "0.000",   "Cone facewidth ratio 0.000, outside 0.25 to 0.35",  ""},
};
// clang-format on

// A result reads as its name, its value as shown and its unit, as one text; a module's
// standard modules are read beside it, as its tooltip shows them.
TEST_F(PresentationTest, a_result_shows_its_value_in_its_format_and_reads_with_its_name_and_unit) {
    for (const ResultCase &c : ResultCases) {
        DesignState state = design;
        c.set(state);
        const Presentation shown = Present(state);
        const ResultView &result = shown.Result(c.role);
        EXPECT_EQ(result.Text, c.text) << c.name;
        EXPECT_EQ(result.Reading.English(), c.reading) << c.name;
        EXPECT_EQ(result.Hint.English(), c.hint) << c.name;
    }
}

// Both bounds belong to the range; a ratio that is not a number lies outside it.
TEST_F(PresentationTest, the_cone_ratio_warns_only_outside_its_range) {
    // clang-format off
    // psi_L                                          outside
    const std::vector<std::pair<double, bool>> ratios = {
        {0.25,                                        false},
        {0.3,                                         false},
        {0.35,                                        false},
        {std::nextafter(0.35, 1.0),                   true},
        {std::nextafter(0.25, 0.0),                   true},
        {0.2499,                                      true},
        {0,                                           true},
        {std::numeric_limits<double>::quiet_NaN(),    true},
    };
    // clang-format on
    for (const auto &[ratio, outside] : ratios) {
        DesignState state = design;
        state.psi_L = ratio;
        EXPECT_EQ(ConeRatioOutsideRange(state), outside) << ratio;
        EXPECT_EQ(Present(state).Result(Role::ConeFacewidthRatio).OutsideRange, outside) << ratio;
        // Only the cone ratio has a range.
        EXPECT_FALSE(Present(state).Result(Role::FaceWidth).OutsideRange) << ratio;
    }
}

// After a failed pass the labels still show the last finished pass: its texts without the
// standard modules, while the cone ratio warns as the design now stands.
TEST_F(PresentationTest, a_failed_pass_shows_the_last_finished_results_without_standard_modules) {
    const DesignState finished = design;
    DesignState now = design;
    now.mn_bend = 9.5; // what the broken pass wrote before it failed
    now.psi_L = 2;
    const Presentation shown = Present(now, {.Failed = true, .LastFinished = &finished});
    EXPECT_EQ(shown.Result(Role::ModuleFromBending).Text, "4.079");
    for (const Role role : {Role::ModuleFromBending, Role::ModuleFromContact, Role::Module}) {
        EXPECT_EQ(shown.Result(role).Hint.English(), "") << shown.Result(role).Name;
    }
    EXPECT_EQ(shown.Result(Role::ModuleFromBending).Reading.English(),
              "Module from bending 4.079 mm");
    // Nor is a standard module read with the governing module.
    EXPECT_EQ(shown.Result(Role::Module).Reading.English(), "Module 6.730 mm");
    EXPECT_EQ(shown.Result(Role::ConeFacewidthRatio).Text, "0.000");
    EXPECT_TRUE(shown.Result(Role::ConeFacewidthRatio).OutsideRange);

    now.psi_L = 0.3; // back within the range
    EXPECT_EQ(Present(now, {.Failed = true, .LastFinished = &finished})
                  .Result(Role::ConeFacewidthRatio)
                  .Reading.English(),
              "Cone facewidth ratio 0.000");

    // The next pass that finishes offers them again.
    EXPECT_EQ(Present(design).Result(Role::Module).Hint.English(), AtStartModuleHint);
    EXPECT_EQ(Present(design).Result(Role::Module).Reading.English(),
              "Module 6.730 mm; standard 8 rank 1, 7 rank 2");
}

struct TellStep {
    const char *name;
    double mn;
    double psi_L;
    bool ratioShown;
    const char *module;  // what the reader is told of the governing module; "": nothing
    const char *warning; // and of the cone ratio
};

// clang-format off
// One session of changes, each presented after the one before: a reader hears of a change of
// the governing module as shown, and of the cone ratio once each time it leaves its range where
// the window shows it, and once when it comes back within it in sight.
// name                                  mn       psi_L  shown  module              warning
const std::vector<TellStep> TellSteps = {
    {"nothing changed",                  6.73,    0,     false, "",                 ""},
    {"the module changed",               7.1584,  0,     false, "Module 7.158 mm; standard 8 rank 1, 9 rank 2", ""},
    {"the module as shown stayed",       7.1576,  0,     false, "",                 ""},
    {"the ratio shown left its range",   7.1576,  0.671, true,  "",                 "Cone facewidth ratio 0.671, outside 0.25 to 0.35"},
    {"the ratio stayed outside",         7.1576,  0.7,   true,  "",                 ""},
    {"the ratio came back",              7.1576,  0.35,  true,  "",                 "Cone facewidth ratio 0.350, within 0.25 to 0.35"},
    {"the ratio stayed within",          7.1576,  0.3,   true,  "",                 ""},
    {"both changed at once",             5.2,     0.2,   true,  "Module 5.200 mm; standard 6 rank 1, 5.5 rank 2", "Cone facewidth ratio 0.200, outside 0.25 to 0.35"},
    {"the ratio out of sight",           5.2,     0.2,   false, "",                 ""},
    {"the ratio in sight again",         5.2,     0.2,   true,  "",                 "Cone facewidth ratio 0.200, outside 0.25 to 0.35"},
    {"the ratio back out of sight",      5.2,     0.3,   false, "",                 ""},
    {"and in sight within its range",    5.2,     0.3,   true,  "",                 ""},
    {"out of its range in sight",        5.2,     0.4,   true,  "",                 "Cone facewidth ratio 0.400, outside 0.25 to 0.35"},
    {"a module that is not a number",    std::nan(""), 0.2, true, "Module nan mm", ""},
};
// clang-format on

TEST_F(PresentationTest, a_reader_is_told_of_a_new_module_and_of_the_ratio_leaving_its_range_once) {
    ToldReader told{.Module = Present(design).Result(Role::Module).Reading.English()};
    for (const TellStep &step : TellSteps) {
        DesignState state = design;
        state.mn = step.mn;
        state.psi_L = step.psi_L;
        const Announcement news = Announce(Present(state), step.ratioShown, told);
        EXPECT_EQ(news.Module.English(), step.module) << step.name;
        EXPECT_EQ(news.Warning.English(), step.warning) << step.name;
    }
}

struct FieldCase {
    const char *name;
    std::function<void(DesignState &)>
        set; // on the design state, as the switches and fields set it
    int field;
    const char *text;
    const char *fieldName;
};

// clang-format off
// name                            what the switches and fields set                    field  text     name
const std::vector<FieldCase> FieldCases = {
    {"the rack's teeth",           [](DesignState &design) { ChooseRack(design); },                               2,     "oo",    "Rack teeth number"},
    {"the wheel again",            [](DesignState &design) { ChooseRack(design); ChooseCylindrical(design); },          2,     "40",    "Wheel teeth number z2"},
    {"the force in the rack",      [](DesignState &design) { ChooseRack(design); ChooseForce(design); design.F2 = 2500; }, 4, "2500",  "Force in the rack F2"},
    {"the torque of the pinion",   [](DesignState &design) { design.T1 = 812.5; },                          4,     "812.5", "Torque in the pinion T1"},
    {"a helix angle, in degrees",  [](DesignState &design) { SetHelixAngle(design, 15); },                          3,     "15",    "Helix angle β"},
    {"a bevel pair's helix angle", [](DesignState &design) { SetHelixAngle(design, 15); ChooseBevel(design); },           3,     "0",     "Helix angle β"},
    {"a bevel pair's scheme",      [](DesignState &design) { ChooseBevel(design); },                              6,     "1",     "Scheme number"},
    {"a given KHbeta",             [](DesignState &design) { design.KHbeta = 1.2; },                        7,     "1.200", "Face load distribution factor KHbeta"},
    {"a large KHbeta",             [](DesignState &design) { design.KHbeta = 10.5; },                       7,     "10.500", "Face load distribution factor KHbeta"},
    {"a fractional pinion",        [](DesignState &design) { design.z1 = 20.5; },                           1,     "20.5",  "Pinion teeth number z1"},
};
// clang-format on

// A field shows its variable's value as it writes it, and is named and described as its rule
// has it in the state presented.
TEST_F(PresentationTest, a_field_shows_the_value_of_its_variable_and_the_words_of_its_state) {
    for (const FieldCase &c : FieldCases) {
        InitDesignState(design);
        c.set(design);
        const DesignState state = design;
        InitDesignState(design); // the state presented is the one given, not the program's own
        const Presentation shown = Present(state);
        const FieldView &field = shown.Field(c.field);
        EXPECT_EQ(FieldText(c.field, state), c.text) << c.name;
        EXPECT_EQ(field.Name->English(), c.fieldName) << c.name;
        EXPECT_EQ(field.Hint, &FieldHint(c.field, state)) << c.name;
    }
}

} // namespace
