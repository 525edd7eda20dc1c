#include "engine/Report.h"

#include "engine/Inputs.h"
#include "engine/ModuleChoice.h"
#include "engine/NumberText.h"
#include "engine/Presentation.h"

#include <numbers>

namespace gearmod {

namespace {

std::string Tabs(int count) {
    return std::string(static_cast<std::size_t>(count), '\t');
}

// An input or result line: three tabs of indentation, the label with its own trailing
// blanks, the tabs that bring the value to its column, the value and, where there is one,
// the unit after its own tabs.
std::string Row(std::string_view label, int tabsBetween, const std::string &value,
                int tabsBeforeUnit = 0, std::string_view unit = {}) {
    std::string line = Tabs(3);
    line += label;
    line += Tabs(tabsBetween);
    line += value;
    if (!unit.empty()) {
        line += Tabs(tabsBeforeUnit);
        line += unit;
    }
    return line;
}

// The length of a UTF-8 text in characters.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// A text with blanks after it up to `width` characters.
std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    const std::size_t length = Characters(text);
    if (length < width) {
        padded.append(width - length, ' ');
    }
    return padded;
}

// A label that says what a field says of itself: its quantity, and its symbol from column
// `symbolAt`, with blanks up to `width` characters.
std::string FieldLabel(std::string_view quantity, std::string_view symbol, std::size_t symbolAt,
                       std::size_t width) {
    if (symbol.empty()) {
        return Padded(quantity, width);
    }
    return Padded(Padded(quantity, symbolAt) + std::string(symbol), width);
}

// The same with the field's words in the state reported.
std::string FieldLabel(int field, const DesignState &s, std::size_t symbolAt, std::size_t width) {
    const FieldWords &words = FieldWordsOf(field, s);
    return FieldLabel(words.Quantity, words.Symbol, symbolAt, width);
}

// The characters a number of the report takes at most in its fixed-point form; a longer one
// is written shorter (FormatFitting), so that a line wraps at most once.
constexpr std::size_t NumberRoom = 12;

// A result: a value that is not zero is never printed as one.
std::string ResultNumber(double value, int width, int decimals) {
    return FormatFitting(value, width, decimals, NumberRoom,
                         [value](double shown) { return (shown == 0) == (value == 0); });
}

// The value of an input field, printed so that it reads as a value the field takes (a
// facewidth ratio of 1e-308 is not printed as 0.000): `toField` turns the printed number into
// the field's own (degrees into radians).
std::string FieldNumber(int field, double value, int width, int decimals, double toField = 1) {
    const bool taken = InFieldRange(field, value * toField);
    return FormatFitting(value, width, decimals, NumberRoom, [field, toField, taken](double shown) {
        return InFieldRange(field, shown * toField) == taken;
    });
}

} // namespace

std::vector<std::string> ReportLines(const DesignState &s, std::string_view caption,
                                     std::string_view material) {
    std::vector<std::string> lines(5);
    lines.push_back(Tabs(4) + std::string(caption));
    lines.emplace_back();
    lines.push_back(Tabs(5) + "Inputs to Preliminary Estimation :");

    if (s.GearingType == CylindricalGears) {
        lines.push_back(Row("Gearing Type          ", 4, "Cylindrical"));
    }
    if (s.GearingType == BevelGears) {
        lines.push_back(Row("Gearing Type          ", 4, "Bevel"));
        lines.push_back(Tabs(6) +
                        (s.VirtualGear == AtBackCone
                             ? "(Calculation made at back cone of virtual gear)"
                             : "(Calculation made at midst of the width of virtual gear)"));
    }
    if (s.GearingType == RackAndPinion) {
        lines.push_back(Row("Gearing Type          ", 4, "Rack"));
    }

    // The field's words, set to the report's columns.
    lines.push_back(Row(FieldLabel(1, s, 20, 22), 4, FieldNumber(1, s.z1, 2, 0)));
    // The rack's teeth number is infinite; z2 holds only a stand-in for it.
    lines.push_back(Row(FieldLabel(2, s, 20, 23), 4,
                        s.GearingType == RackAndPinion ? std::string(FieldWordsOf(2, s).Shown)
                                                       : FieldNumber(2, s.z2, 2, 0)));
    lines.push_back(
        Row(FieldLabel(3, s, 12, 22), 4,
            FieldNumber(3, s.beta * 180 / std::numbers::pi, 6, 3, std::numbers::pi / 180), 2,
            FieldWordsOf(3, s).Unit));
    // The load line follows the load, not the gearing type.
    const FieldWords &load = FieldWordsOf(4, s);
    if (s.ForceInput) {
        lines.push_back(Row(FieldLabel(4, s, 21, 23), 4, FieldNumber(4, s.F2, 2, 0), 2, load.Unit));
    } else {
        lines.push_back(Row(FieldLabel(4, s, 21, 23), 3, FieldNumber(4, s.T1, 2, 0), 2, load.Unit));
    }
    lines.push_back(Row(FieldLabel(5, s, 16, 22), 4, FieldNumber(5, s.psi_m, 5, 3)));
    lines.push_back(Row(FieldLabel(6, s, 0, 22), 4, FormatInteger(s.Scheme)));
    lines.push_back(Row(s.KHbetaGiven ? "KHbeta (given)       " : "KHbeta (computed)     ", 4,
                        FieldNumber(7, s.KHbeta, 5, 3)));
    lines.push_back(Row(Padded(FieldWordsOf(8, s).Symbol, 22), 5, FieldNumber(8, s.KA, 5, 3)));
    lines.push_back(Row(FieldLabel(10, s, 0, 22), 4, FieldNumber(10, s.SigmaHlim0, 4, 0), 2,
                        FieldWordsOf(10, s).Unit));
    lines.push_back(Row(FieldLabel(9, s, 0, 22), 4, FieldNumber(9, s.SigmaFlim0, 4, 0), 2,
                        FieldWordsOf(9, s).Unit));
    lines.push_back(Row(FieldLabel(11, s, 17, 22), 3, FieldNumber(11, s.VHV, 4, 0)));
    lines.emplace_back();

    lines.push_back(Tabs(5) + "Results from Preliminary Estimation :");
    lines.push_back(Row(Padded(ResultName(Role::ModuleFromContact), 23), 4,
                        ResultNumber(s.mn_cont, 6, 3), 2, "[mm]"));
    lines.push_back(Row(Padded(ResultName(Role::ModuleFromBending), 23), 4,
                        ResultNumber(s.mn_bend, 6, 3), 2, "[mm]"));
    lines.push_back(Row("Relevant face width  b ", 4, ResultNumber(s.b, 5, 1), 2, "[mm]"));
    lines.push_back(Row("Reference diameter  d1 ", 4, ResultNumber(s.d1, 6, 3), 1, "[mm]"));

    const std::vector<std::string> choice = ModuleChoiceReport(s, material);
    lines.insert(lines.end(), choice.begin(), choice.end());
    return lines;
}

} // namespace gearmod
