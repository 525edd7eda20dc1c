#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/ModuleChoice.h"
#include "engine/Report.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

// Lengths to a thousandth of a millimetre, shares to a thousandth of a per cent: the worked
// examples give the estimates to six decimals.
constexpr double LengthTolerance = 5e-4;
constexpr double ShareTolerance = 5e-6;

struct Expected {
    double module; // 0: none in this rank
    double b;
    double pinion;  // d1, or de1 for a bevel pair
    double wheel;   // d2 (cylindrical), 0 otherwise
    double centre;  // a (cylindrical), 0 otherwise
    double cone;    // Re (bevel), 0 otherwise
    double bending; // sigma_F/sigma_FP in per cent
    double contact; // sigma_H/sigma_HP in per cent
};

struct ChoiceCase {
    const char *name;
    std::function<void(DesignState &)> set; // on the start-up state, before the pass
    double shown;                           // the governing module as shown
    Expected rank1;
    Expected rank2;
};

// The values worked out by hand from the worked examples' estimates: b = psi_m*m, d1 =
// z1*m/cos(beta), d2 = z2*m/cos(beta), a = (z1 + z2)*m/(2*cos(beta)); for a bevel pair de1 =
// z1*m and Re = de1/(2*sin(delta1)) with sin(delta1) = 1/sqrt(5) for 20 and 40 teeth; the shares
// (mn_bend/m)^3 and (mn_cont/m)^1.5, with the force in the rack (mn_bend/m)^2 and mn_cont/m.
// clang-format off
const std::vector<ChoiceCase> ChoiceCases = {
    {"the start-up cylindrical pair", [](DesignState &) {}, 6.730,
     {8, 120, 160, 320, 240, 0, 13.252580, 77.165958},
     {7, 105, 140, 280, 210, 0, 19.782277, 94.278719}},
    {"the helical pair of 15 degrees", [](DesignState &design) { SetHelixAngle(design, 15); }, 5.885,
     {6, 90, 124.233142, 248.466283, 186.349712, 0, 31.285209, 97.146347},
     {7, 105, 144.938665, 289.877331, 217.407998, 0, 19.701473, 77.091464}},
    {"a bevel pair at the back cone", [](DesignState &design) { ChooseBevel(design); }, 7.465,
     {8, 120, 160, 0, 0, 178.885438, 24.263976, 90.144337},
     {9, 135, 180, 0, 0, 201.246118, 17.041366, 75.545685}},
    {"a bevel pair at the midst of the width", [](DesignState &design) { ChooseBevel(design); ChooseMidstOfWidth(design); }, 8.555,
     {10, 150, 200, 0, 0, 223.606798, 18.692976, 79.121879},
     {9, 135, 180, 0, 0, 201.246118, 25.641942, 92.668648}},
    {"a rack with the torque", [](DesignState &design) { ChooseRack(design); }, 5.880,
     {6, 90, 120, 0, 0, 0, 31.413523, 97.003666},
     {7, 105, 140, 0, 0, 0, 19.782277, 76.978238}},
    {"a rack with the force", [](DesignState &design) { ChooseRack(design); ChooseForce(design); }, 1.426,
     {1.5, 22.5, 30, 0, 0, 0, 30.157012, 95.043800},
     {1.75, 26.25, 35, 0, 0, 0, 22.156172, 81.466114}},
};
// clang-format on

void ExpectChoice(const StandardChoice &got, const Expected &want, const std::string &what) {
    SCOPED_TRACE(what);
    if (want.module == 0) {
        EXPECT_EQ(got.Module, nullptr);
        return;
    }
    ASSERT_NE(got.Module, nullptr);
    EXPECT_EQ(got.Module->Value, want.module);
    EXPECT_NEAR(got.FaceWidth, want.b, LengthTolerance);
    EXPECT_NEAR(got.PinionDiameter, want.pinion, LengthTolerance);
    EXPECT_NEAR(got.WheelDiameter, want.wheel, LengthTolerance);
    EXPECT_NEAR(got.CentreDistance, want.centre, LengthTolerance);
    EXPECT_NEAR(got.ConeDistance, want.cone, LengthTolerance);
    EXPECT_NEAR(got.BendingShare * 100, want.bending, ShareTolerance * 100);
    EXPECT_NEAR(got.ContactShare * 100, want.contact, ShareTolerance * 100);
}

class ModuleChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { InitDesignState(design); }
    DesignState design;
};

TEST_F(ModuleChoiceTest, each_worked_example_gets_its_standard_modules_geometry_and_shares) {
    for (const ChoiceCase &c : ChoiceCases) {
        SCOPED_TRACE(c.name);
        InitDesignState(design);
        c.set(design);
        Recalculate(design);
        const ModuleChoice choice = ChooseStandardModules(design);
        EXPECT_DOUBLE_EQ(choice.Module, c.shown);
        ExpectChoice(choice.Ranks[0], c.rank1, "rank 1");
        ExpectChoice(choice.Ranks[1], c.rank2, "rank 2");
    }
}

// The shares come from the exponents by which the stresses go with the module. The check
// against the estimate's own formulas: the load that the pair carries at the chosen module with
// its bending stress at sigma_FP is the load divided by the bending share (the stress goes with
// the load), and with its contact stress at sigma_HP the load divided by the square of the
// contact share (the stress goes with the square root of the load). A pass with that load
// estimates the chosen module.
TEST_F(ModuleChoiceTest, the_shares_agree_with_the_estimate_of_the_load_at_the_chosen_module) {
    for (const ChoiceCase &c : ChoiceCases) {
        for (std::size_t rank = 0; rank < 2; ++rank) {
            SCOPED_TRACE(std::string(c.name) + ", rank " + std::to_string(rank + 1));
            InitDesignState(design);
            c.set(design);
            Recalculate(design);
            const StandardChoice chosen = ChooseStandardModules(design).Ranks.at(rank);
            ASSERT_NE(chosen.Module, nullptr);
            const double m = chosen.Module->Value;
            double &load = design.ForceInput ? design.F2 : design.T1;
            const double given = load;

            load = given / chosen.BendingShare;
            Recalculate(design);
            EXPECT_NEAR(design.mn_bend, m, 1e-9 * m);

            load = given / (chosen.ContactShare * chosen.ContactShare);
            Recalculate(design);
            EXPECT_NEAR(design.mn_cont, m, 1e-9 * m);
        }
    }
}

TEST_F(ModuleChoiceTest,
       the_stresses_go_with_the_cube_and_the_power_one_and_a_half_but_a_rack_force) {
    EXPECT_EQ(StressExponentsOf(design).Bending, 3);
    EXPECT_EQ(StressExponentsOf(design).Contact, 1.5);
    ChooseBevel(design);
    EXPECT_EQ(StressExponentsOf(design).Bending, 3);
    ChooseRack(design);
    EXPECT_EQ(StressExponentsOf(design).Contact, 1.5);
    ChooseForce(design);
    EXPECT_EQ(StressExponentsOf(design).Bending, 2);
    EXPECT_EQ(StressExponentsOf(design).Contact, 1);
}

struct EdgeCase {
    const char *name;
    double mn_bend;
    double mn_cont;
    double rank1; // 0: none
    double rank2;
    const char *said;
};

// The governing module set by hand (the contact module governs): exactly on a standard module
// that module is taken and the contact stress is at 100 % of sigma_HP; shown rounded onto one,
// the shown module is taken, as the tooltip takes it; above the largest module of a rank there
// is none in it.
// clang-format off
const std::vector<EdgeCase> EdgeCases = {
    {"exactly one of rank 1",        4.0787, 8,        8,   9,   "standard 8 rank 1, 9 rank 2"},
    {"exactly one of rank 2",        4.0787, 7,        8,   7,   "standard 8 rank 1, 7 rank 2"},
    {"exactly one of both ranks",    0.5,    1.125,    1.25, 1.125, "standard 1.25 rank 1, 1.125 rank 2"},
    {"shown rounded onto one",       4.0787, 7.99996,  8,   9,   "standard 8 rank 1, 9 rank 2"},
    {"just above one",               4.0787, 7.0006,   8,   9,   "standard 8 rank 1, 9 rank 2"},
    {"above the largest of rank 2",  40,     95,       100, 0,   "standard 100 rank 1, none in rank 2"},
    {"on the largest of rank 1",     40,     100,      100, 0,   "standard 100 rank 1, none in rank 2"},
    {"above both ranks",             40,     120,      0,   0,   "no standard module"},
};
// clang-format on

TEST_F(ModuleChoiceTest, an_estimate_on_a_standard_module_takes_it_and_one_above_a_rank_has_none) {
    for (const EdgeCase &c : EdgeCases) {
        SCOPED_TRACE(c.name);
        DesignState s = design;
        s.mn_bend = c.mn_bend;
        s.mn_cont = c.mn_cont;
        s.mn = c.mn_cont;
        const ModuleChoice choice = ChooseStandardModules(s);
        for (std::size_t rank = 0; rank < 2; ++rank) {
            const double want = rank == 0 ? c.rank1 : c.rank2;
            const StandardChoice &got = choice.Ranks.at(rank);
            if (want == 0) {
                EXPECT_EQ(got.Module, nullptr) << "rank " << rank + 1;
                continue;
            }
            ASSERT_NE(got.Module, nullptr) << "rank " << rank + 1;
            EXPECT_EQ(got.Module->Value, want) << "rank " << rank + 1;
            if (want == c.mn_cont) {
                EXPECT_DOUBLE_EQ(got.ContactShare, 1.0) << "rank " << rank + 1;
            }
        }
        EXPECT_EQ(StandardModulesSaid(choice).English(), c.said);
    }
}

TEST_F(ModuleChoiceTest, a_module_that_is_no_number_offers_no_standard_module) {
    DesignState s = design;
    s.mn = std::nan("");
    const ModuleChoice choice = ChooseStandardModules(s);
    EXPECT_EQ(choice.Ranks[0].Module, nullptr);
    EXPECT_EQ(choice.Ranks[1].Module, nullptr);
    EXPECT_EQ(StandardModulesSaid(choice).English(), "");
    EXPECT_EQ(ModuleChoiceLines(choice).English(), "");
}

TEST_F(ModuleChoiceTest, the_tooltip_lines_give_each_rank_its_geometry_and_shares) {
    EXPECT_EQ(ModuleChoiceLines(ChooseStandardModules(design)).English(),
              "With 8 (rank 1): b 120.0 mm, d1 160.000 mm, d2 320.000 mm, a 240.000 mm\n  bending "
              "13.3 % of σFP, contact 77.2 % of σHP\n"
              "With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 280.000 mm, a 210.000 mm\n  bending "
              "19.8 % of σFP, contact 94.3 % of σHP");
    ChooseBevel(design);
    Recalculate(design);
    EXPECT_EQ(ModuleChoiceLines(ChooseStandardModules(design)).English(),
              "With 8 (rank 1): b 120.0 mm, de1 160.000 mm, Re 178.885 mm\n  bending 24.3 % of "
              "σFP, contact 90.1 % of σHP\n"
              "With 9 (rank 2): b 135.0 mm, de1 180.000 mm, Re 201.246 mm\n  bending 17.0 % of "
              "σFP, contact 75.5 % of σHP");
    DesignState above = design;
    above.mn = above.mn_cont = 95;
    EXPECT_EQ(ModuleChoiceLines(ChooseStandardModules(above)).English().find("rank 2"),
              std::string::npos);
}

// The report's block, line by line, after the lines of the estimate and in their columns: the
// values at the tab stop of column 72 and the units at column 88 of a plain text.
TEST_F(ModuleChoiceTest, the_report_block_follows_the_estimate_in_its_columns) {
    // clang-format off
    const std::vector<std::string> block = {
        "\t\t\t\t\tStandard modules for the estimate :",
        "\t\t\tGoverning module    mn\t\t\t\t 6.730\t\t[mm]",
        "\t\t\tMaterial from the table: 14 220, case hardened",
        "\t\t\tStandard module rank 1\t\t\t\t 8.000\t\t[mm]",
        "\t\t\tFace width           b\t\t\t\t120.0\t\t[mm]",
        "\t\t\tReference diameter  d1\t\t\t\t160.000\t\t[mm]",
        "\t\t\tReference diameter  d2\t\t\t\t320.000\t\t[mm]",
        "\t\t\tCentre distance      a\t\t\t\t240.000\t\t[mm]",
        "\t\t\tBending stress of σFP \t\t\t\t 13.3\t\t[%]",
        "\t\t\tContact stress of σHP \t\t\t\t 77.2\t\t[%]",
        "\t\t\tStandard module rank 2\t\t\t\t 7.000\t\t[mm]",
        "\t\t\tFace width           b\t\t\t\t105.0\t\t[mm]",
        "\t\t\tReference diameter  d1\t\t\t\t140.000\t\t[mm]",
        "\t\t\tReference diameter  d2\t\t\t\t280.000\t\t[mm]",
        "\t\t\tCentre distance      a\t\t\t\t210.000\t\t[mm]",
        "\t\t\tBending stress of σFP \t\t\t\t 19.8\t\t[%]",
        "\t\t\tContact stress of σHP \t\t\t\t 94.3\t\t[%]",
    };
    // clang-format on
    EXPECT_EQ(ModuleChoiceReport(design, "14 220, case hardened"), block);

    const std::vector<std::string> report = ReportLines(design, "caption", "14 220, case hardened");
    ASSERT_GT(report.size(), block.size());
    EXPECT_EQ(std::vector<std::string>(report.end() - static_cast<std::ptrdiff_t>(block.size()),
                                       report.end()),
              block);
    // Straight after the estimate's last line: one table with it, in its columns.
    EXPECT_EQ(report[report.size() - block.size() - 1].find("\t\t\tReference diameter  d1 "), 0U);

    // Without a material from the table the block names none.
    const std::vector<std::string> plain = ModuleChoiceReport(design, "");
    EXPECT_EQ(plain.size(), block.size() - 1);
    EXPECT_EQ(plain[2], block[3]);
}

TEST_F(ModuleChoiceTest, the_report_block_names_the_geometry_of_the_gearing_type_and_says_none) {
    ChooseBevel(design);
    Recalculate(design);
    std::vector<std::string> block = ModuleChoiceReport(design, "");
    ASSERT_GE(block.size(), 6U);
    EXPECT_EQ(block[4], "\t\t\tOuter ref. diameter de1\t\t\t\t160.000\t\t[mm]");
    EXPECT_EQ(block[5], "\t\t\tOuter cone distance Re\t\t\t\t178.885\t\t[mm]");

    InitDesignState(design);
    ChooseRack(design);
    Recalculate(design);
    block = ModuleChoiceReport(design, "");
    ASSERT_EQ(block.size(), 2U + 2 * 5);
    EXPECT_EQ(block[4], "\t\t\tReference diameter  d1\t\t\t\t120.000\t\t[mm]");
    EXPECT_EQ(block[5].find("\t\t\tBending stress"), 0U);

    DesignState above = design;
    above.mn = above.mn_cont = 95;
    block = ModuleChoiceReport(above, "");
    EXPECT_EQ(block.back(), "\t\t\tStandard module rank 2\t\t\t\tnone\t\t(rank 2 ends at 90 mm)");
    above.mn = above.mn_cont = 120;
    block = ModuleChoiceReport(above, "");
    ASSERT_EQ(block.size(), 4U);
    EXPECT_EQ(block[2], "\t\t\tStandard module rank 1\t\t\t\tnone\t\t(rank 1 ends at 100 mm)");
}

// A wheel of as many teeth as a double holds is accepted, and its diameter and the centre
// distance overflow at every standard module: the tooltip, the reading and the report tell them
// as too large, never as a number ("inf") that could pass for a result.
TEST_F(ModuleChoiceTest, a_figure_that_overflows_is_told_as_too_large_and_never_as_a_number) {
    for (const char *teeth : {"1e308", "1.7976931348623157e308"}) {
        SCOPED_TRACE(teeth);
        InitDesignState(design);
        ASSERT_EQ(ReadField(design, 2, teeth), nullptr);
        DeriveField(design, 2);
        Recalculate(design);
        const ModuleChoice choice = ChooseStandardModules(design);
        ASSERT_NE(choice.Ranks[0].Module, nullptr);
        ASSERT_NE(choice.Ranks[1].Module, nullptr);

        const std::string lines = ModuleChoiceLines(choice).English();
        EXPECT_EQ(lines.find("inf"), std::string::npos) << lines;
        EXPECT_EQ(lines.find("With 6 (rank 1): b 90.0 mm, d1 120.000 mm, d2 too large, a too "
                             "large\n  bending "),
                  0U)
            << lines;
        EXPECT_NE(lines.find("With 7 (rank 2): b 105.0 mm, d1 140.000 mm, d2 too large, a too "
                             "large\n  bending "),
                  std::string::npos)
            << lines;

        const std::vector<std::string> block = ModuleChoiceReport(design, "");
        ASSERT_EQ(block.size(), 2U + 2 * 7);
        for (const std::string &line : block) {
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        }
        EXPECT_EQ(block[4], "\t\t\tReference diameter  d1\t\t\t\t120.000\t\t[mm]");
        EXPECT_EQ(block[5], "\t\t\tReference diameter  d2\t\t\t\ttoo large");
        EXPECT_EQ(block[6], "\t\t\tCentre distance      a\t\t\t\ttoo large");
        EXPECT_EQ(block[12], "\t\t\tReference diameter  d2\t\t\t\ttoo large");
        EXPECT_EQ(block[13], "\t\t\tCentre distance      a\t\t\t\ttoo large");
        for (const std::string &line : ReportLines(design, "caption", "")) {
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        }
    }
}

} // namespace
