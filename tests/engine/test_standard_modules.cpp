#include "engine/Global.h"
#include "engine/NumberText.h"
#include "engine/Presentation.h"
#include "engine/StandardModules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

// The module from bending as its result label shows it.
ResultView ShownBendingModule(double module) {
    DesignState state{};
    state.mn_bend = module;
    return Present(state).Result(Role::ModuleFromBending);
}

// The value of a module as the result label shows it, read back: an estimate of 4.0004 shows
// as 4.000 and counts as 4.
double ShownModule(double module) {
    double shown = module;
    ReadDecimal(ShownBendingModule(module).Text, shown);
    return shown;
}

// The hint on the label that shows a module.
std::string StandardModuleHint(double module) {
    return ShownBendingModule(module).Hint.English();
}

// A found module with a point, as the hint writes it, or "none".
std::string Found(const NormalModule *module) {
    if (module == nullptr) {
        return "none";
    }
    std::string text(module->Text);
    for (char &c : text) {
        c = c == ',' ? '.' : c;
    }
    return text;
}

struct LookupCase {
    double estimate;
    const char *rank1;
    const char *rank2;
};

// clang-format off
const std::vector<LookupCase> LookupCases = {
    {4,       "4",     "4.5"},   // exactly a standard module of rank 1
    {4.5,     "5",     "4.5"},   // exactly one of rank 2
    {4.001,   "5",     "4.5"},   // just above one
    {1.124,   "1.25",  "1.125"},
    {1.126,   "1.25",  "1.375"},
    {0.01,    "0.05",  "0.055"}, // below the smallest
    {0.05,    "0.05",  "0.055"},
    {0.0004,  "0.05",  "0.055"}, // shown as 0.000
    {4.0004,  "4",     "4.5"},   // shown as 4.000
    {3.9996,  "4",     "4.5"},   // shown as 4.000 too
    {4.0006,  "5",     "4.5"},   // shown as 4.001
    {89.9996, "100",   "90"},    // shown as 90.000
    {90,      "100",   "90"},    // the largest of rank 2
    {90.001,  "100",   "none"},
    {95,      "100",   "none"},  // above the largest of rank 2 only
    {100,     "100",   "none"},  // the largest of rank 1
    {100.001, "100",   "none"},  // shown as 100.00: the label holds two decimals of it
    {100.01,  "none",  "none"},
    {120,     "none",  "none"},  // above both
};
// clang-format on

TEST(StandardModules, the_smallest_module_of_each_rank_at_or_above_the_shown_value) {
    for (const LookupCase &c : LookupCases) {
        const auto modules = StandardModulesAtLeast(ShownModule(c.estimate));
        EXPECT_EQ(Found(modules[0]), c.rank1) << c.estimate;
        EXPECT_EQ(Found(modules[1]), c.rank2) << c.estimate;
    }
}

TEST(StandardModules, the_exact_lookup_compares_the_value_itself) {
    EXPECT_EQ(Found(StandardModulesAtLeast(4.0004)[0]), "5");
    EXPECT_EQ(Found(StandardModulesAtLeast(0.055)[1]), "0.055");
    EXPECT_EQ(Found(StandardModulesAtLeast(std::nextafter(0.055, 1.0))[1]), "0.07");
    EXPECT_EQ(Found(StandardModulesAtLeast(-3)[0]), "0.05");
    EXPECT_EQ(Found(StandardModulesAtLeast(std::numeric_limits<double>::quiet_NaN())[0]), "none");
}

TEST(StandardModules, shown_value_is_the_label_text_read_back) {
    EXPECT_EQ(ShownModule(4.0004), 4.0);
    EXPECT_EQ(ShownModule(3.9996), 4.0);
    EXPECT_EQ(ShownModule(6.7304), 6.73);
    EXPECT_EQ(ShownModule(0.0554), 0.055);
}

struct HintCase {
    double estimate;
    const char *hint;
};

// clang-format off
const std::vector<HintCase> HintCases = {
    {6.7304,   "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)"},
    {4.07872,  "Standard normal module at least 4.079 mm: 5 (rank 1), 4.5 (rank 2)"},
    {4.0004,   "Standard normal module at least 4.000 mm: 4 (rank 1), 4.5 (rank 2)"},
    {1.1,      "Standard normal module at least 1.100 mm: 1.25 (rank 1), 1.125 (rank 2)"},
    {0.05,     "Standard normal module at least 0.050 mm: 0.05 (rank 1), 0.055 (rank 2)"},
    {12.3456,  "Standard normal module at least 12.346 mm: 16 (rank 1), 14 (rank 2)"},
    {95,       "Standard normal module at least 95.000 mm: 100 (rank 1), none (rank 2 ends at 90)"},
    {120,      "Standard normal module at least 120.00 mm: none (rank 1 ends at 100), "
               "none (rank 2 ends at 90)"},
    {std::numeric_limits<double>::quiet_NaN(), ""},
    {std::numeric_limits<double>::infinity(),  ""},
    {-std::numeric_limits<double>::infinity(), ""},
};
// clang-format on

TEST(StandardModules, hint_names_both_ranks_with_a_point_in_the_shortest_form) {
    for (const HintCase &c : HintCases) {
        EXPECT_EQ(StandardModuleHint(c.estimate), c.hint) << c.estimate;
    }
}

TEST(StandardModules, hint_of_a_label_text_drops_its_leading_blanks_and_needs_a_number) {
    EXPECT_EQ(StandardModuleHintOfText("  6.730").English(),
              "Standard normal module at least 6.730 mm: 8 (rank 1), 7 (rank 2)");
    EXPECT_EQ(StandardModuleHintOfText("nan").English(), "");
    EXPECT_EQ(StandardModuleHintOfText("inf").English(), "");
    EXPECT_EQ(StandardModuleHintOfText("").English(), "");
}

// Each module's text in the standard's notation stands for its value, so that the table window
// and the hint agree with the lookup.
TEST(StandardModules, every_text_reads_as_its_value_with_a_point_in_place_of_the_comma) {
    for (const std::span<const NormalModule> rank : ModuleRanks) {
        for (const NormalModule &module : rank) {
            double value = -1;
            EXPECT_EQ(ReadDecimal(Found(&module), value), 0) << module.Text;
            EXPECT_EQ(value, module.Value) << module.Text;
        }
    }
    EXPECT_EQ(ModuleRanks[0].size(), 34U);
    EXPECT_EQ(ModuleRanks[1].size(), 33U);
    EXPECT_EQ(ModuleRanks[0].back().Value, 100);
    EXPECT_EQ(ModuleRanks[1].back().Value, 90);
}

} // namespace
