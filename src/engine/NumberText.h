#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gearmod {

// Reading numbers from the input fields and writing them in fixed-point notation. Neither
// follows the process locale: the point is the only decimal separator, whatever the
// system's settings.

// Reads a decimal number: leading spaces, an optional sign, digits with at most one point
// among them and an optional exponent (E or e, optional sign, at least one digit); nothing may
// follow. Returns 0 when the whole text is such a number, else the position (from 1) of the
// first character that does not fit; an empty text gives 1. A number beyond the range of a
// double is refused (the position of its first character); one too small for a double reads
// as zero. `value` is written only on success.
int ReadDecimal(std::string_view text, double &value);

// Reads a whole decimal integer (leading spaces, optional sign, digits) in the same way; a
// number beyond 32 bits is refused.
int ReadInteger(std::string_view text, int32_t &value);

// The value rounded to `decimals` decimals with a point, right-aligned with leading spaces in
// at least `width` characters and never cut when longer. A value that rounds to zero shows no
// minus sign.
std::string FormatFixed(double value, int width, int decimals);

// The value as a place of `room` characters shows it: the text of FormatFixed where it takes
// no more than `room` characters and what it reads as is a number that may stand for the value
// (`stands` says which may; none given: any). A value too wide for its place loses decimals,
// down to none, and beyond that is written in the exponent form with as many digits as fit
// ("1.2e+102"). A value whose text would read as one that may not stand for it (a value above
// zero shown as zero) gains decimals, and failing that takes the exponent form ("1e-308").
// Right-aligned in at least `width` characters as FormatFixed; where nothing fits, the exponent
// form of one digit, which is never cut.
std::string FormatFitting(double value, int width, int decimals, std::size_t room,
                          const std::function<bool(double shown)> &stands = {});

// A plain integer without leading spaces.
std::string FormatInteger(int64_t value);

// The shortest text that reads back as the value, with a point: "20", "1.5", "0.35".
std::string FormatShortest(double value);

} // namespace gearmod
