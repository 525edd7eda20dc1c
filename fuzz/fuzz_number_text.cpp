// Fuzzes the reading of numbers from the input fields and their fixed-point formatting against
// oracles that share no code with the reader: regular expressions of the number syntax decide
// what must be accepted and where the first misfit lies, std::from_chars gives the value, the
// C library's strtod tells an overflow from an underflow, and printf's %f gives the digits a
// formatted value must show.

#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <string_view>

using namespace gearmod;

namespace {

[[noreturn]] void Fail(const char *what, std::string_view text) {
    std::fprintf(stderr, "oracle failed: %s\ntext (%zu bytes): \"", what, text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", u);
        }
    }
    std::fputs("\"\n", stderr);
    std::abort();
}

void Check(bool holds, const char *what, std::string_view text) {
    if (!holds) {
        Fail(what, text);
    }
}

// The expressions are written so that each text has one way to match: std::regex backtracks,
// and an ambiguous pattern such as [0-9]+\.?[0-9]* would take quadratic time on long digit runs.

// The whole text is a number: leading spaces, an optional sign, digits with at most one point
// and at least one digit, an optional exponent with an optional sign and at least one digit.
const std::regex &DecimalSyntax() {
    static const std::regex r(R"( *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)",
                              std::regex::nosubs);
    return r;
}

// Every text that can still grow into a number: the prefixes of the syntax above. This set is
// closed under taking prefixes, so the first misfit is found by a binary search on the length.
const std::regex &DecimalPrefix() {
    static const std::regex r(
        R"( *[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]*|([0-9]+(\.[0-9]*)?|\.[0-9]+)[eE][+-]?[0-9]*)?)",
        std::regex::nosubs);
    return r;
}

const std::regex &IntegerSyntax() {
    static const std::regex r(R"( *[+-]?[0-9]+)", std::regex::nosubs);
    return r;
}

const std::regex &IntegerPrefix() {
    static const std::regex r(R"( *[+-]?[0-9]*)", std::regex::nosubs);
    return r;
}

bool Matches(std::string_view text, const std::regex &r) {
    return std::regex_match(text.begin(), text.end(), r);
}

// The position (from 1) of the first character after the longest prefix that can still grow
// into a number; the length plus one when the whole text could (an empty text gives 1).
int FirstMisfit(std::string_view text, const std::regex &prefix) {
    if (Matches(text, prefix)) {
        return static_cast<int>(text.size()) + 1;
    }
    std::size_t good = 0; // the empty text fits
    std::size_t bad = text.size();
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (Matches(text.substr(0, mid), prefix)) {
            good = mid;
        } else {
            bad = mid;
        }
    }
    return static_cast<int>(good) + 1;
}

// Where the number begins: after the leading spaces (the sign belongs to it).
std::size_t NumberStart(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return i;
}

// from_chars takes a minus but no plus, so a plus is dropped before it reads.
std::string_view ForFromChars(std::string_view number) {
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
    }
    return number;
}

bool SameDouble(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckDecimal(std::string_view text) {
    double value = -12345.678;
    const int code = ReadDecimal(text, value);
    if (!Matches(text, DecimalSyntax())) {
        Check(code != 0, "a text outside the number syntax was accepted", text);
        Check(code == FirstMisfit(text, DecimalPrefix()),
              "the refusal names another position than the first misfit", text);
        Check(value == -12345.678, "a refused text wrote the value", text);
        return;
    }
    const std::size_t start = NumberStart(text);
    const std::string number(text.substr(start));
    // glibc's strtod tells whether the magnitude is beyond the largest double (the process
    // keeps the C locale, so the point is its separator).
    const double magnitude = std::strtod(number.c_str(), nullptr);
    if (std::isinf(magnitude)) {
        Check(code == static_cast<int>(start) + 1,
              "a number beyond the range of a double was not refused at its first character", text);
        Check(value == -12345.678, "a refused number wrote the value", text);
        return;
    }
    Check(code == 0, "a number was refused", text);
    const std::string_view digits = ForFromChars(number);
    double expected = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    if (error == std::errc::result_out_of_range) {
        // Too small for a double: it reads as a zero of its sign.
        expected = number.front() == '-' ? -0.0 : 0.0;
    } else {
        Check(error == std::errc{} && end == digits.data() + digits.size(),
              "from_chars could not read a number of the syntax", text);
    }
    Check(SameDouble(value, expected), "the value differs from from_chars", text);
}

void CheckInteger(std::string_view text) {
    int32_t value = -4711;
    const int code = ReadInteger(text, value);
    if (!Matches(text, IntegerSyntax())) {
        Check(code != 0, "a text outside the integer syntax was accepted", text);
        Check(code == FirstMisfit(text, IntegerPrefix()),
              "the integer refusal names another position than the first misfit", text);
        Check(value == -4711, "a refused integer text wrote the value", text);
        return;
    }
    const std::size_t start = NumberStart(text);
    const std::string_view digits = ForFromChars(text.substr(start));
    int32_t expected = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    if (error == std::errc::result_out_of_range) {
        Check(code == static_cast<int>(start) + 1,
              "an integer beyond 32 bits was not refused at its first character", text);
        Check(value == -4711, "a refused integer wrote the value", text);
        return;
    }
    Check(error == std::errc{} && end == digits.data() + digits.size(),
          "from_chars could not read an integer of the syntax", text);
    Check(code == 0, "an integer was refused", text);
    Check(value == expected, "the integer differs from from_chars", text);
}

// The decimals the formatter is fuzzed with: every count a display could want, well beyond
// the one and three decimals the program shows.
constexpr int MaxDecimals = 20;
constexpr int MaxWidth = 40;

void CheckFormat(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return; // the engine never lets a value that is not finite reach the display
    }
    const std::string text = FormatFixed(value, width, decimals);
    char context[96];
    std::snprintf(context, sizeof context, "FormatFixed(%.17g, %d, %d)", value, width, decimals);
    const std::string_view what = context;
    Check(static_cast<int>(text.size()) >= width, "the text is shorter than its width", what);
    const std::size_t spaces = NumberStart(text);
    const std::string_view body = std::string_view(text).substr(spaces);
    Check(spaces == 0 || static_cast<int>(text.size()) == width,
          "padded beyond the width or padded a text that fills it", what);
    // The digits are those of printf in the C locale, which rounds the exact binary value.
    static char expected[512];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    const auto withoutSign = [](std::string_view t) { return t.substr(!t.empty() && t[0] == '-'); };
    Check(withoutSign(body) == withoutSign(expected), "the digits differ from printf's", what);
    // The minus sign stands only before a number that is not shown as zero (printf keeps it
    // for a negative value that rounds to zero).
    const bool shownNonZero = std::strpbrk(expected, "123456789") != nullptr;
    Check(body.starts_with('-') == (std::signbit(value) && shownNonZero),
          "a minus sign before a zero, or a negative number without one", what);
    static const std::regex withPoint(R"(-?[0-9]+\.[0-9]+)", std::regex::nosubs);
    static const std::regex withoutPoint(R"(-?[0-9]+)", std::regex::nosubs);
    Check(Matches(body, decimals > 0 ? withPoint : withoutPoint),
          "not digits with a point (and nothing else)", what);
    if (decimals > 0) {
        Check(body.size() - body.find('.') - 1 == static_cast<std::size_t>(decimals),
              "another number of decimals", what);
    }
    // And the field's own reader takes the shown text back as the rounded value.
    double back = 0;
    Check(ReadDecimal(text, back) == 0, "the formatted text does not read back", what);
    const double tolerance =
        0.5 * std::pow(10.0, -decimals) + std::abs(value) * std::numeric_limits<double>::epsilon();
    Check(std::abs(back - value) <= tolerance, "the text read back is not the rounded value", what);
}

// The form that fits a place: a result in a room of `room` characters, which must not read as
// zero unless it is zero.
void CheckFitting(double value, int decimals, std::size_t room) {
    if (!std::isfinite(value)) {
        return;
    }
    const auto stands = [value](double shown) { return (shown == 0) == (value == 0); };
    const std::string text = FormatFitting(value, 5, decimals, room, stands);
    char context[112];
    std::snprintf(context, sizeof context, "FormatFitting(%.17g, 5, %d, %zu)", value, decimals,
                  room);
    const std::string_view what = context;
    // No longer than the room, but for the exponent form of one digit, which is never cut
    // ("-1e+308" at most).
    Check(text.size() <= std::max<std::size_t>(room, 7), "longer than its room", what);
    // It reads back, but for the largest values rounded up past the largest double.
    const std::string_view body = std::string_view(text).substr(NumberStart(text));
    double back = 0;
    if (ReadDecimal(text, back) != 0) {
        double beyond = 0;
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), beyond);
        Check(end == body.data() + body.size() && error == std::errc::result_out_of_range &&
                  std::abs(value) > 1e308,
              "the text does not read back", what);
        return;
    }
    Check((back == 0) == (value == 0), "zero for a value that is not, or not zero for zero", what);
    // Within half a unit of its last digit of the value.
    const std::size_t e = body.find('e');
    const std::string_view digits = body.substr(0, e);
    const std::size_t point = digits.find('.');
    const int shownDecimals =
        point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::from_chars(body.data() + e + 1 + (body[e + 1] == '+'), body.data() + body.size(),
                        exponent);
    }
    const double unit = std::pow(10.0, exponent - shownDecimals);
    Check(std::abs(back - value) <=
              0.5 * unit * (1 + 1e-9) + std::abs(value) * std::numeric_limits<double>::epsilon(),
          "further from the value than half its last digit", what);
    // The fixed-point text stays wherever it fits and reads right.
    const std::string fixed = FormatFixed(value, 5, decimals);
    double fixedBack = 0;
    if (fixed.size() <= room && ReadDecimal(fixed, fixedBack) == 0 && stands(fixedBack)) {
        Check(text == fixed, "a fixed-point text that fits was not kept", what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    CheckDecimal(text);
    CheckInteger(text);

    // Whatever the reader accepted is also formatted, as the display would show it.
    double read = 0;
    if (ReadDecimal(text, read) == 0) {
        CheckFormat(read, static_cast<int>(size % (MaxWidth + 1)),
                    static_cast<int>(size % (MaxDecimals + 1)));
    }
    // And the first ten bytes, taken as a double and a width and decimals, cover every double.
    if (size >= 10) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        CheckFormat(value, data[8] % (MaxWidth + 1), data[9] % (MaxDecimals + 1));
        CheckFitting(value, data[9] % 4, 6 + data[8] % 10);
    }
    return 0;
}
