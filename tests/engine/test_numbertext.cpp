/*
 * Drives the text-to-number and number-to-text functions through tables of literal cases, each row
 * holding an input and the exact outcome. The readers return a code and write the number through a
 * reference, so their loops check both, including that a refusal leaves the number alone. The
 * formatters are compared character by character, blanks included. FormatFitting also takes a
 * predicate on the number a reader would see, and a sweep over the range of magnitudes feeds its
 * text back through ReadDecimal. The tables are constant and each test keeps its own variables, so
 * the tests do not depend on their order.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

struct DecimalCase {
    const char *text;
    // 0 for an accepted text, otherwise the position, counted from 1, of the first character that
    // does not fit. A text that stops too early gives the position just past its end, so "1e"
    // gives 3. A well-formed number that is too large is reported where it starts, after the
    // blanks: "  -1e400" gives 3.
    int code;
    double value; // when code is 0
};

// clang-format off
const std::vector<DecimalCase> DecimalCases = {
    {"1.5",        0, 1.5},
    {"  20",       0, 20},
    {"+4",         0, 4},
    {"-0.25",      0, -0.25},
    {".5",         0, 0.5},
    {"5.",         0, 5},
    {"1e-8",       0, 1e-8},
    {"2.5E+3",     0, 2500},
    {"0.000000009",0, 9e-9},
    {"1e-400",     0, 0},        // too small for a double: zero
    {"",           1, 0},
    {" ",          2, 0},
    {"1,5",        2, 0},        // a decimal comma is no separator
    {"20 ",        3, 0},        // nor is a trailing blank allowed
    {"+",          2, 0},
    {"-",          2, 0},
    {".",          2, 0},
    {"1.2.3",      4, 0},
    {"1e",         3, 0},
    {"1e+",        4, 0},
    {"e5",         1, 0},
    {"abc",        1, 0},
    {"0x10",       2, 0},
    {"1e309",      1, 0},        // beyond the range of a double
    {"  -1e400",   3, 0},
    {"inf",        1, 0},
    {"nan",        1, 0},
    {"12a",        3, 0},
};
// clang-format on

TEST(ReadDecimal, accepts_exactly_the_number_syntax_and_reports_the_first_misfit) {
    for (const DecimalCase &c : DecimalCases) {
        // No row expects -777, so finding it afterwards proves that nothing was written.
        double value = -777;
        const int code = ReadDecimal(c.text, value);
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        if (c.code == 0) {
            // Exact equality is intended: the reader must arrive at the same double as the
            // compiler does for the literal in the table.
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(value, -777) << "a refused text leaves the value alone: " << c.text;
        }
    }
}

TEST(ReadDecimal, reads_the_largest_double_and_long_digit_runs) {
    double value = 0;
    EXPECT_EQ(ReadDecimal("1.7976931348623157e308", value), 0);
    EXPECT_EQ(value, std::numeric_limits<double>::max());
    // The 1 stands at decimal place 501, so the number is 10^-501 * 10^502 = 10. The digits alone
    // would underflow to zero, so the exponent has to be taken into account before the result
    // becomes a double.
    const std::string digits = "0." + std::string(500, '0') + "1e502";
    EXPECT_EQ(ReadDecimal(digits, value), 0);
    EXPECT_DOUBLE_EQ(value, 10);
}

struct IntegerCase {
    const char *text;
    // Follows the same position rule as for decimals: "2.5" stops at the point and gives 2, while
    // " 99999999999999999999" is too large and gives 2 because the number starts after one blank.
    int code;
    // The table writes the smallest value as -2147483647 - 1, because C++ reads -2147483648 as a
    // minus applied to 2147483648, which does not fit a 32-bit int.
    int32_t value;
};

// clang-format off
const std::vector<IntegerCase> IntegerCases = {
    {"3", 0, 3}, {"  7", 0, 7}, {"03", 0, 3}, {"-2", 0, -2}, {"+5", 0, 5},
    {"2147483647", 0, 2147483647}, {"-2147483648", 0, -2147483647 - 1},
    {"", 1, 0}, {"2.5", 2, 0}, {"3 ", 2, 0}, {"+", 2, 0}, {"0x10", 2, 0}, {"1e2", 2, 0},
    {"2147483648", 1, 0}, {" 99999999999999999999", 2, 0},
};
// clang-format on

TEST(ReadInteger, reads_whole_decimal_numbers_of_32_bits_only) {
    for (const IntegerCase &c : IntegerCases) {
        int32_t value = -777;
        EXPECT_EQ(ReadInteger(c.text, value), c.code) << '"' << c.text << '"';
        // Has to be a statement of its own after the call, so that it sees what the call left in
        // value: the number on success, the preset -777 on refusal.
        EXPECT_EQ(value, c.code == 0 ? c.value : -777) << '"' << c.text << '"';
    }
}

struct FormatCase {
    double value;
    // A minimum, not a limit: 700 in width 4 gets one blank in front, while 500 in width 2 keeps
    // all three digits.
    int width;
    int decimals;
    const char *text;
};

// clang-format off
const std::vector<FormatCase> FormatCases = {
    {4.07872,   5, 3, "4.079"},
    {12.3456,   5, 3, "12.346"},
    {10,        5, 3, "10.000"},
    {100.956,   5, 1, "101.0"},
    {50,        5, 1, " 50.0"},
    {123.456,   5, 1, "123.5"},
    {0,         5, 3, "0.000"},
    {700,       4, 0, " 700"},
    {500,       2, 0, "500"},
    {20,        2, 0, "20"},
    {0,         6, 3, " 0.000"},
    {15,        6, 3, "15.000"},
    {1e20,      5, 1, "100000000000000000000.0"},
    {-2.5,      7, 2, "  -2.50"},
    // A negative value that rounds to zero has no minus sign; one that does not keeps it.
    {-0.0,      5, 3, "0.000"},
    {-0.0004,   5, 3, "0.000"},
    {-0.0005,   5, 3, "-0.001"},
    {-1e-300,   6, 3, " 0.000"},
    {-0.04,     5, 1, "  0.0"},
    {-0.4,      2, 0, " 0"},
    {-0.6,      2, 0, "-1"},
    {-0.0,      1, 0, "0"},
};
// clang-format on

TEST(FormatFixed, rounds_pads_on_the_left_and_never_cuts) {
    for (const FormatCase &c : FormatCases) {
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
    }
    // The largest double has 309 digits before the point; the point and three decimals add 4.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 5, 3).size(), 309u + 4u);
    // Every decimal asked for, even for the largest values.
    const std::string many = FormatFixed(-std::numeric_limits<double>::max(), 1, 120);
    // Minus sign, 309 digits, point and 120 decimals.
    EXPECT_EQ(many.size(), 1u + 309u + 1u + 120u);
    // The last 121 characters are the point and the decimals, which are all zeros because the
    // largest double is a whole number.
    EXPECT_EQ(many.substr(many.size() - 121), "." + std::string(120, '0'));
}

// What a shown number must read as in FormatFitting: any number, a number that is zero only
// where the value is (a result), a number above zero (a field that takes only such).
enum class Stands { Any, ZeroOnlyForZero, AboveZero };

// Width pads short texts and room bounds long ones. Decimals are dropped one at a time while the
// text is too long, so 123.456 becomes "123.46" in a room of six; when even the whole number is
// too long, the exponent form takes over with as many digits as fit. A text that reads wrongly
// gains decimals instead: 0.0004 goes from "0.000" to "0.0004".
struct FittingCase {
    const char *what;
    double value;
    int width;
    int decimals;
    // The most characters wanted, but digits are not sacrificed for it: -1e300 still gives the
    // seven characters of "-1e+300" in a room of six.
    std::size_t room;
    Stands stands;
    const char *text;
};

constexpr double Inf = std::numeric_limits<double>::infinity();

// clang-format off
// what                                      value         width dec room  stands                    text
const std::vector<FittingCase> FittingCases = {
    {"a module as the window starts",        4.07872,      5,    3,  6,    Stands::ZeroOnlyForZero,  "4.079"},
    {"a face width as the window starts",    100.956,      5,    1,  6,    Stands::ZeroOnlyForZero,  "101.0"},
    {"the blank before a short value",       50,           5,    1,  6,    Stands::Any,              " 50.0"},
    {"a zero result",                        0,            5,    3,  6,    Stands::ZeroOnlyForZero,  "0.000"},
    {"exactly the room",                     12.3456,      5,    3,  6,    Stands::Any,              "12.346"},
    {"one more than the room: a decimal less", 123.456,    5,    3,  6,    Stands::Any,              "123.46"},
    {"the same in a room of seven",          123.456,      5,    3,  7,    Stands::Any,              "123.456"},
    {"rounded up past the room",             99.9996,      5,    3,  6,    Stands::Any,              "100.00"},
    {"no decimals left",                     123456.7,     5,    3,  6,    Stands::Any,              "123457"},
    {"too wide without decimals",            1234567.8,    5,    3,  6,    Stands::Any,              "1e+06"},
    {"seven digits in a room of seven",      1234567.8,    5,    3,  7,    Stands::Any,              "1234568"},
    {"the exponent with a digit more",       12345678.9,   5,    3,  7,    Stands::Any,              "1.2e+07"},
    {"huge",                                 5.2718e117,   5,    3,  6,    Stands::ZeroOnlyForZero,  "5e+117"},
    {"huge in a wider room",                 5.2718e117,   5,    3,  8,    Stands::ZeroOnlyForZero,  "5.3e+117"},
    {"the largest double",                   1.7976931348623157e308, 5, 3, 12, Stands::Any,          "1.79769e+308"},
    {"the exponent's digits end in zeros",   1e300,        5,    3,  12,   Stands::Any,              "1e+300"},
    {"tiny, shown as zero without a rule",   1e-308,       5,    3,  6,    Stands::Any,              "0.000"},
    {"tiny, that may not read as zero",      1e-308,       5,    3,  6,    Stands::AboveZero,        "1e-308"},
    {"small: a decimal more",                0.0004,       5,    3,  6,    Stands::ZeroOnlyForZero,  "0.0004"},
    {"small and negative: the exponent",     -0.0004,      5,    3,  6,    Stands::ZeroOnlyForZero,  "-4e-04"},
    {"a torque below one newton metre",      0.3,          2,    0,  12,   Stands::AboveZero,        "0.3"},
    {"the same without a rule",              0.3,          2,    0,  12,   Stands::Any,              " 0"},
    {"negative zero",                        -0.0,         5,    3,  6,    Stands::ZeroOnlyForZero,  "0.000"},
    {"negative zero, that rounds",           -0.0001,      5,    3,  6,    Stands::Any,              "0.000"},
    {"negative and huge: never cut",         -1e300,       5,    3,  6,    Stands::Any,              "-1e+300"},
    {"infinite",                             Inf,          5,    3,  6,    Stands::ZeroOnlyForZero,  "  inf"},
    {"not a number",                         std::nan(""), 5,    3,  6,    Stands::ZeroOnlyForZero,  "  nan"},
};
// clang-format on

TEST(FormatFitting, keeps_the_fixed_text_where_it_fits_and_reads_right_and_else_shortens_it) {
    for (const FittingCase &c : FittingCases) {
        // Stays empty for Stands::Any, which is how a caller passes no rule. Calling an empty
        // std::function throws, so FormatFitting must accept one without calling it.
        std::function<bool(double)> stands;
        if (c.stands == Stands::ZeroOnlyForZero) {
            // Both sides must agree on being zero. For 0.0004 shown as "0.000" they differ and the
            // text is refused; for 0 and -0.0 both are true; for infinity and NaN both are false,
            // so those pass.
            stands = [value = c.value](double shown) { return (shown == 0) == (value == 0); };
        } else if (c.stands == Stands::AboveZero) {
            stands = [](double shown) { return shown > 0; };
        }
        EXPECT_EQ(FormatFitting(c.value, c.width, c.decimals, c.room, stands), c.text) << c.what;
    }
}

// Every value in a room of six characters, from the smallest positive double to the largest,
// takes no more than six characters and never reads as zero.
TEST(FormatFitting, every_magnitude_fits_a_room_of_six_and_never_reads_as_zero) {
    for (int exponent = -308; exponent <= 308; ++exponent) {
        // 1.0 needs no rounding, 4.99 rounds up within its digit, and 9.9999 carries into the next
        // power of ten, where the text could grow by a character.
        for (const double mantissa : {1.0, 4.99, 9.9999}) {
            const double value = mantissa * std::pow(10.0, exponent);
            // At exponent 308 the mantissas 4.99 and 9.9999 exceed the largest double, about
            // 1.8e308, and become infinite.
            if (!std::isfinite(value)) {
                continue;
            }
            const std::string text =
                FormatFitting(value, 5, 3, 6, [](double shown) { return shown != 0; });
            // Holds because the values are positive; a minus sign would take a seventh character
            // beside a three-digit exponent.
            EXPECT_LE(text.size(), 6u) << value << ": " << text;
            double shown = 0;
            EXPECT_EQ(ReadDecimal(text, shown), 0) << text;
            EXPECT_GT(shown, 0) << value << ": " << text;
            // Six characters leave one significant digit beside a three-digit exponent, so
            // 4.99e117 shows as "5e+117". The wide tolerance allows such rounding but still
            // catches an exponent that is off by one, where the ratio would be 10 or 0.1.
            EXPECT_NEAR(shown / value, 1, 0.5) << value << ": " << text;
        }
    }
}

TEST(FormatInteger, has_no_leading_blanks) {
    EXPECT_EQ(FormatInteger(3), "3");
    EXPECT_EQ(FormatInteger(-12), "-12");
}

// Run under LC_ALL=cs_CZ.UTF-8 (a CTest entry does), this shows that the environment's comma
// locale is really in force for the C library while our reading and formatting ignore it.
TEST(Locale, a_comma_decimal_locale_changes_nothing) {
    const char *all = std::getenv("LC_ALL");
    // getenv returns null when the variable is unset, so that is tested first. Only the first five
    // characters count, which lets any encoding suffix through.
    if (all != nullptr && std::strncmp(all, "cs_CZ", 5) == 0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        // The C library starts in the "C" locale and adopts the environment's only through
        // setlocale, so a comma here proves that this has happened. ASSERT ends the test on
        // failure, since the checks below would prove nothing under a point locale.
        ASSERT_STREQ(buffer, "1,5") << "the comma locale is not installed (locales-all)";
    }
    double value = 0;
    EXPECT_EQ(ReadDecimal("1.5", value), 0);
    EXPECT_EQ(value, 1.5);
    EXPECT_NE(ReadDecimal("1,5", value), 0);
    EXPECT_EQ(FormatFixed(1.5, 5, 3), "1.500");
}

} // namespace
