/*
 * Checks EstimateKHbeta, which reads Scheme, VHV and psi_d1 from the global Design and writes
 * KHbeta back as 1 + a * psi_d1 + b * psi_d1², with a and b chosen by scheme and hardness.
 * InitDesignState gives each test a known state before its inputs are set.
 */
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gearmod;

namespace {

struct KHbetaCase {
    int scheme;
    double hardness;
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
        InitDesignState();
        Design.Scheme = c.scheme;
        Design.VHV = c.hardness;
        Design.psi_d1 = c.psi_d1;
        EstimateKHbeta();
        // Half a unit in the sixth decimal, matching expected values written to six places such as
        // 0.998737.
        EXPECT_NEAR(Design.KHbeta, c.expected, 5e-7)
            << "scheme " << c.scheme << ", " << c.hardness << " HV, psi_d1 " << c.psi_d1;
    }
}

// Both terms vanish at psi_d1 = 0 whatever the coefficients, so the comparison can be exact.
TEST(EstimateKHbeta, is_exactly_one_for_a_zero_facewidth_ratio_in_every_row) {
    for (double hardness : {200.0, 600.0}) {
        for (int scheme = 1; scheme <= 7; ++scheme) {
            InitDesignState();
            Design.Scheme = scheme;
            Design.VHV = hardness;
            Design.psi_d1 = 0;
            EstimateKHbeta();
            EXPECT_EQ(Design.KHbeta, 1.0) << scheme << " " << hardness;
        }
    }
}

TEST(EstimateKHbeta, leaves_the_factor_alone_for_a_scheme_outside_one_to_seven) {
    for (int scheme : {0, 8, -3}) {
        InitDesignState();
        // A recognisable value shows that nothing is written.
        Design.KHbeta = 1.234;
        Design.Scheme = scheme;
        EstimateKHbeta();
        EXPECT_EQ(Design.KHbeta, 1.234) << scheme;
    }
}

// The estimate may thus lie below 1, a value that field 7 refuses when typed. The curve crosses 1
// again between 0.37 and 0.372.
TEST(EstimateKHbeta, the_soft_scheme_seven_falls_below_one_for_small_ratios) {
    InitDesignState();
    Design.Scheme = 7;
    for (double psi : {0.05, 0.186, 0.37}) {
        Design.psi_d1 = psi;
        EstimateKHbeta();
        EXPECT_LT(Design.KHbeta, 1) << psi;
    }
    Design.psi_d1 = 0.372;
    EstimateKHbeta();
    EXPECT_GT(Design.KHbeta, 1);
}

} // namespace
