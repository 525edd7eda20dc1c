#pragma once

#include "engine/Translatable.h"

#include <cmath>
#include <stdexcept>

namespace gearmod {

// Checked floating-point arithmetic for the estimate. A pass of the engine must stop at the
// first operation that has no finite result and report which kind of failure it was, the way
// a floating-point unit with its exceptions unmasked would: an invalid operation (logarithm or
// square root of a negative number, 0/0), a division by zero (also the logarithm of zero) or
// an overflow. Underflow and loss of precision are not errors.

enum class FloatFault { Invalid, DivisionByZero, Overflow };

class FloatError : public std::runtime_error {
public:
    explicit FloatError(FloatFault fault) : std::runtime_error(MessageOf(fault)), fault_(fault) {}
    FloatFault fault() const noexcept { return fault_; }

    // The English message of a fault, marked for translation under the context "FloatOps".
    static const char *MessageOf(FloatFault fault) noexcept {
        switch (fault) {
        case FloatFault::Invalid:
            return GM_TEXT("FloatOps", "Invalid floating point operation");
        case FloatFault::DivisionByZero:
            return GM_TEXT("FloatOps", "Floating point division by zero");
        case FloatFault::Overflow:
            return GM_TEXT("FloatOps", "Floating point overflow");
        }
        return GM_TEXT("FloatOps", "Invalid floating point operation");
    }

private:
    FloatFault fault_;
};

// Raising is kept out of line, so that the checked operations stay small enough to inline.
[[noreturn]] [[gnu::noinline, gnu::cold]] inline void RaiseFloatError(FloatFault fault) {
    throw FloatError(fault);
}

// A double whose every arithmetic result is checked. The formulas of the engine are written
// once as templates and run with this type; plain double runs the same text unchecked (the
// benchmark compares the two).
class Real {
public:
    constexpr Real(double value) : v_(value) {} // NOLINT: implicit, so formulas read naturally
    constexpr double d() const { return v_; }

    friend Real operator+(Real a, Real b) { return Checked(a.v_ + b.v_); }
    friend Real operator-(Real a, Real b) { return Checked(a.v_ - b.v_); }
    friend Real operator-(Real a) { return Real(-a.v_); }
    friend Real operator*(Real a, Real b) { return Checked(a.v_ * b.v_); }
    friend Real operator/(Real a, Real b) {
        if (b.v_ == 0) [[unlikely]] {
            throw FloatError(a.v_ == 0 || std::isnan(a.v_) ? FloatFault::Invalid
                                                           : FloatFault::DivisionByZero);
        }
        return Checked(a.v_ / b.v_);
    }
    friend bool operator>(Real a, Real b) { return a.v_ > b.v_; }

private:
    static Real Checked(double r) {
        if (std::isfinite(r)) [[likely]] {
            return Real(r);
        }
        RaiseFloatError(std::isnan(r) ? FloatFault::Invalid : FloatFault::Overflow);
    }
    friend Real Ln(Real x);
    friend Real Exp(Real x);
    friend Real Sqrt(Real x);

    double v_;
};

inline Real Ln(Real x) {
    if (x.v_ > 0) [[likely]] {
        return Real(std::log(x.v_));
    }
    RaiseFloatError(x.v_ == 0 ? FloatFault::DivisionByZero : FloatFault::Invalid);
}
inline Real Exp(Real x) {
    return Real::Checked(std::exp(x.v_));
}
inline Real Sqrt(Real x) {
    if (x.v_ < 0) [[unlikely]] {
        RaiseFloatError(FloatFault::Invalid);
    }
    return Real(std::sqrt(x.v_));
}
inline Real Sin(Real x) {
    return Real(std::sin(x.d()));
}
inline Real Cos(Real x) {
    return Real(std::cos(x.d()));
}
inline Real ArcTan(Real x) {
    return Real(std::atan(x.d()));
}

// The same operations on plain doubles, unchecked.
inline double Ln(double x) {
    return std::log(x);
}
inline double Exp(double x) {
    return std::exp(x);
}
inline double Sqrt(double x) {
    return std::sqrt(x);
}
inline double Sin(double x) {
    return std::sin(x);
}
inline double Cos(double x) {
    return std::cos(x);
}
inline double ArcTan(double x) {
    return std::atan(x);
}

inline double ToDouble(Real x) {
    return x.d();
}
inline double ToDouble(double x) {
    return x;
}

// The cube root is taken as exp(ln(x)/3), so it is defined only for x greater than zero.
template <typename Num> Num Cbrt(Num x) {
    return Exp(Ln(x) / Num(3));
}

} // namespace gearmod
