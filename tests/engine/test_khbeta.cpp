/*
 * Checks EstimateKHbeta, which reads the scheme, hardness and facewidth ratio from a DesignState
 * and writes its result back into KHbeta. The tests run InitDesignState first, then overwrite the
 * inputs they care about, call the estimate and read the factor. Two tables of cases drive the
 * numeric checks, and the remaining tests pin the edges: a zero ratio, schemes out of range, and
 * the ratio at which one row crosses 1.
 */
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gearmod;

namespace {

struct KHbetaCase {
    int scheme;
    // Selects the table: 350 still reads the soft one, 350.0001 the hard one, which for scheme 3
    // at ratio 1 moves the factor from 1.1637 to 1.3844.
    double hardness;
    // May be negative: only the linear term then changes sign, so scheme 5 at -0.5 gives 1 -
    // 0.00955 + 0.0117 = 1.00215.
    double psi_d1;
    double expected;
};

// clang-format off
const std::vector<KHbetaCase> Cases = {
    {3, 200,      0.75,  1.116925},
    {1, 200,      0.75,  1.3590625},
    {1, 600,      0.75,  1.853125},
    {7, 200,      0.186, 0.998737},
    {7, 400,      1,     1.0625},
    {2, 400,      1,     1 + 0.2475 + 0.8125},
    {3, 350,      1,     1 + 0.1325 + 0.0312},   // 350 itself is still soft
    {3, 350.0001, 1,     1 + 0.2438 + 0.1406},
    {5, 200,      -0.5,  1 - 0.0191 * 0.5 + 0.0468 * 0.25},
};
// clang-format on

TEST(EstimateKHbeta, follows_the_soft_and_hard_tables) {
    for (const KHbetaCase &c : Cases) {
        DesignState design;
        InitDesignState(design);
        design.Scheme = c.scheme;
        design.VHV = c.hardness;
        design.psi_d1 = c.psi_d1;
        EstimateKHbeta(design);
        // Half a unit in the sixth decimal, because some expected values are rounded there, such
        // as 0.998737 for 0.99873661.
        EXPECT_NEAR(design.KHbeta, c.expected, 5e-7)
            << "scheme " << c.scheme << ", " << c.hardness << " HV, psi_d1 " << c.psi_d1;
    }
}

// Every row of both tables at two facewidth ratios, so that a wrong coefficient in any row,
// linear or quadratic, shows: 1 + B·psi_d1 + A·psi_d1², worked out by hand from the tables of
// ČSN 01 4686 as the program holds them (200 HV soft, 600 HV hard).
// clang-format off
const std::vector<KHbetaCase> EveryRow = {
    // scheme, hardness, psi_d1, KHbeta
    {1, 200, 0.5, 1.22375000},
    {1, 200, 1.2, 1.64200000},
    {2, 200, 0.5, 1.14337500},
    {2, 200, 1.2, 1.47908800},
    {3, 200, 0.5, 1.07405000},
    {3, 200, 1.2, 1.20392800},
    {4, 200, 0.5, 1.03262500},
    {4, 200, 1.2, 1.12324000},
    {5, 200, 0.5, 1.02125000},
    {5, 200, 1.2, 1.09031200},
    {6, 200, 0.5, 1.01245000},
    {6, 200, 1.2, 1.06549600},
    {7, 200, 0.5, 1.00235000},
    {7, 200, 1.2, 1.03638400},
    {1, 600, 0.5, 1.53750000},
    {1, 600, 1.2, 2.50000000},
    {2, 600, 0.5, 1.32687500},
    {2, 600, 1.2, 2.46700000},
    {3, 600, 0.5, 1.15705000},
    {3, 600, 1.2, 1.49502400},
    {4, 600, 0.5, 1.10797500},
    {4, 600, 1.2, 1.35095200},
    {5, 600, 0.5, 1.06585000},
    {5, 600, 1.2, 1.24842400},
    {6, 600, 0.5, 1.03587500},
    {6, 600, 1.2, 1.16111200},
    {7, 600, 0.5, 1.01562500},
    {7, 600, 1.2, 1.09000000},
};
// clang-format on

TEST(EstimateKHbeta, every_row_of_both_tables_gives_its_own_polynomial) {
    for (const KHbetaCase &c : EveryRow) {
        DesignState design;
        InitDesignState(design);
        design.Scheme = c.scheme;
        design.VHV = c.hardness;
        design.psi_d1 = c.psi_d1;
        EstimateKHbeta(design);
        EXPECT_NEAR(design.KHbeta, c.expected, 5e-9)
            << "scheme " << c.scheme << ", " << c.hardness << " HV, psi_d1 " << c.psi_d1;
    }
}

TEST(EstimateKHbeta, is_exactly_one_for_a_zero_facewidth_ratio_in_every_row) {
    for (double hardness : {200.0, 600.0}) {
        for (int scheme = 1; scheme <= 7; ++scheme) {
            DesignState design;
            InitDesignState(design);
            design.Scheme = scheme;
            design.VHV = hardness;
            design.psi_d1 = 0;
            EstimateKHbeta(design);
            // Exact equality holds because both terms vanish at a zero ratio, leaving the constant
            // 1 without rounding.
            EXPECT_EQ(design.KHbeta, 1.0) << scheme << " " << hardness;
        }
    }
}

TEST(EstimateKHbeta, leaves_the_factor_alone_for_a_scheme_outside_one_to_seven) {
    for (int scheme : {0, 8, -3}) {
        DesignState design;
        InitDesignState(design);
        // A recognisable value, set after the initialisation, shows that the call wrote nothing.
        design.KHbeta = 1.234;
        design.Scheme = scheme;
        EstimateKHbeta(design);
        EXPECT_EQ(design.KHbeta, 1.234) << scheme;
    }
}

TEST(EstimateKHbeta, the_soft_scheme_seven_falls_below_one_for_small_ratios) {
    DesignState design;
    InitDesignState(design);
    // The hardness stays as InitDesignState leaves it and has to be soft here: the hard row of
    // scheme 7 is 1 + 0.0625·psi_d1², which never falls below 1.
    design.Scheme = 7;
    for (double psi : {0.05, 0.186, 0.37}) {
        design.psi_d1 = psi;
        EstimateKHbeta(design);
        EXPECT_LT(design.KHbeta, 1) << psi;
    }
    // The soft row is 1 - 0.0136·psi_d1 + 0.0366·psi_d1², which returns to 1 at 0.0136/0.0366,
    // about 0.3716, so 0.37 and 0.372 bracket the crossing.
    design.psi_d1 = 0.372;
    EstimateKHbeta(design);
    EXPECT_GT(design.KHbeta, 1);
}

} // namespace
