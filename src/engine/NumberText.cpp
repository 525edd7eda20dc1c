#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace gearmod {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Position(std::size_t index) {
    return static_cast<int>(index) + 1;
}

// Rough decimal exponent of a validated number that from_chars found out of range: positive
// means too large for a double, otherwise too small.
bool TooLarge(std::string_view number) {
    std::size_t i = 0;
    long long digitsBeforePoint = 0;
    long long leadingZerosAfterPoint = 0;
    bool seenNonZero = false;
    bool afterPoint = false;
    for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (number[i] != '0' || seenNonZero) {
                seenNonZero = true;
                ++digitsBeforePoint;
            }
        } else if (!seenNonZero) {
            if (number[i] == '0') {
                ++leadingZerosAfterPoint;
            } else {
                seenNonZero = true;
            }
        }
    }
    long long exponent = 0;
    if (i < number.size()) { // the exponent part, already validated
        ++i;
        bool negative = false;
        if (number[i] == '+' || number[i] == '-') {
            negative = number[i] == '-';
            ++i;
        }
        for (; i < number.size(); ++i) {
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (number[i] - '0');
            }
        }
        exponent = negative ? -exponent : exponent;
    }
    const long long magnitude =
        digitsBeforePoint > 0 ? digitsBeforePoint + exponent : exponent - leadingZerosAfterPoint;
    return magnitude > 0;
}

// Both readers skip leading blanks and take an optional sign: where the number starts, and
// whether it is negative.
struct NumberStart {
    std::size_t start;
    bool negative;
};

NumberStart SkipBlanksAndSign(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    return {i, i < text.size() && text[i] == '-'};
}

} // namespace

int ReadDecimal(std::string_view text, double &value) {
    const std::size_t n = text.size();
    const auto [start, negative] = SkipBlanksAndSign(text);
    std::size_t i = start + ((start < n && (text[start] == '+' || text[start] == '-')) ? 1 : 0);
    const std::size_t digitsStart = i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return Position(i);
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return Position(i);
        }
    }
    if (i < n) {
        return Position(i);
    }
    const std::string_view number = text.substr(digitsStart);
    double parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        if (TooLarge(number)) {
            return Position(start);
        }
        parsed = 0;
    } else if (error != std::errc{} || end != number.data() + number.size()) {
        return Position(start);
    }
    value = negative ? -parsed : parsed;
    return 0;
}

int ReadInteger(std::string_view text, int32_t &value) {
    const std::size_t n = text.size();
    const auto [start, negative] = SkipBlanksAndSign(text);
    std::size_t i = start + ((start < n && (text[start] == '+' || text[start] == '-')) ? 1 : 0);
    const std::size_t digitsStart = i;
    while (i < n && IsDigit(text[i])) {
        ++i;
    }
    if (i == digitsStart || i < n) {
        return Position(i);
    }
    // Read the magnitude as 64 bits so that -2147483648 still fits after the sign.
    int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data() + digitsStart, text.data() + n, magnitude);
    (void)end;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (error != std::errc{} || signedValue < std::numeric_limits<int32_t>::min() ||
        signedValue > std::numeric_limits<int32_t>::max()) {
        return Position(start);
    }
    value = static_cast<int32_t>(signedValue);
    return 0;
}

std::string FormatFixed(double value, int width, int decimals) {
    // The largest double has 309 digits before the point; room for the sign, the point and
    // every decimal asked for.
    std::string text(static_cast<std::size_t>(320 + std::max(decimals, 0)), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    // A negative value that rounds to zero (a typed "-0" among them) is shown as a zero: a
    // minus sign before nothing but zeros would tell of a value that is not there.
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

namespace {

// The value in the exponent form with `digits` digits after the point, without the zeros that
// end its digits: "1.2e+102", "1e-308".
std::string Exponent(double value, int digits) {
    std::array<char, 48> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, digits);
    std::string text(buffer.data(), result.ptr);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) {
        return text; // inf, nan
    }
    std::size_t end = e;
    if (text.find('.') < e) {
        while (text[end - 1] == '0') {
            --end;
        }
        if (text[end - 1] == '.') {
            --end;
        }
    }
    return text.erase(end, e - end);
}

// The most digits after the point that the exponent form of a value needs: those of the
// shortest text that reads back as it.
int ExponentDigits(double value) {
    std::array<char, 48> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    const std::size_t e = text.find('e');
    return point < e && e != std::string_view::npos ? static_cast<int>(e - point - 1) : 0;
}

} // namespace

std::string FormatFitting(double value, int width, int decimals, std::size_t room,
                          const std::function<bool(double shown)> &stands) {
    const auto standsFor = [&stands](const std::string &text) {
        double shown = 0;
        return !stands || ReadDecimal(text, shown) != 0 || stands(shown);
    };
    std::string text = FormatFixed(value, width, decimals);
    if (text.size() <= room && standsFor(text)) {
        return text;
    }
    if (text.size() > room) {
        for (int fewer = decimals - 1; fewer >= 0; --fewer) {
            std::string shorter = FormatFixed(value, width, fewer);
            if (shorter.size() <= room && standsFor(shorter)) {
                return shorter;
            }
        }
    } else {
        for (int more = decimals + 1;; ++more) {
            text = FormatFixed(value, width, more);
            if (text.size() > room) {
                break;
            }
            if (standsFor(text)) {
                return text;
            }
        }
    }
    std::string exponent;
    for (int digits = ExponentDigits(value); digits >= 0; --digits) {
        exponent = Exponent(value, digits);
        if (exponent.size() <= room && standsFor(exponent)) {
            break;
        }
    }
    if (static_cast<int>(exponent.size()) < width) {
        exponent.insert(0, static_cast<std::size_t>(width) - exponent.size(), ' ');
    }
    return exponent;
}

std::string FormatInteger(int64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatShortest(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace gearmod
