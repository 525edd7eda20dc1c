#include "engine/Report.h"

#include "engine/Inputs.h"
#include "engine/ModuleChoice.h"
#include "engine/NumberText.h"
#include "engine/Translatable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace gearmod {

namespace {

// A word of the report, filed under the report's context: every text given here is marked
// GM_TEXT("Report", …) where it is written.
Phrase Words(const char *source, std::vector<std::string> args = {}) {
    return {.Context = "Report", .Source = source, .Args = std::move(args)};
}

// A row of one text at the tab stop `indent`; an empty line where there is no text.
ReportRow Text(int indent, Phrase text) {
    ReportRow row;
    row.label = std::move(text);
    row.indent = indent;
    return row;
}

ReportRow EmptyLine() {
    return Text(0, {});
}

// An input or result row as the report lists the estimate: three tabs of indentation, the
// label with blanks up to `width` characters, the tabs that bring the value to its column,
// the value and, where there is one, the unit after its own tabs.
ReportRow Entry(Phrase label, std::size_t width, int tabsToValue, Phrase value, int tabsToUnit = 0,
                std::string_view unit = {}) {
    ReportRow row;
    row.label = std::move(label);
    row.labelWidth = width;
    row.tabsToValue = tabsToValue;
    row.value = std::move(value);
    row.tabsToUnit = tabsToUnit;
    row.unit = Plain(std::string(unit));
    return row;
}

// A row of the standard modules: the label with blanks up to 22 characters, the value and the
// unit at the columns of the results' values and units, as far as the value leaves room.
// A label of 22 characters leaves one column before the tab stop, so that a reader of the
// plain text that counts a Greek letter as two still finds the value where the others are.
ReportRow ChoiceEntry(Phrase label, Phrase value, Phrase unit) {
    ReportRow row;
    row.label = std::move(label);
    row.labelWidth = 22;
    row.value = std::move(value);
    row.unit = std::move(unit);
    return row;
}

// The length of a UTF-8 text in characters.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Tabs(int count) {
    return std::string(static_cast<std::size_t>(count), '\t');
}

// Tabs from `column` on: `count` of them, or where there are none, as many as reach
// `target`, at least one. `column` becomes the one they reach.
std::string TabsFrom(std::size_t &column, int count, std::size_t target) {
    constexpr std::size_t TabWidth = 8;
    std::string tabs;
    do {
        tabs += '\t';
        column = (column / TabWidth + 1) * TabWidth;
    } while (count > 0 ? tabs.size() < static_cast<std::size_t>(count) : column < target);
    return tabs;
}

// The characters a number of the report takes at most in its fixed-point form; a longer one
// is written shorter (FormatFitting), so that a line wraps at most once.
constexpr std::size_t NumberRoom = 12;

// A result: a value that is not zero is never printed as one.
Phrase ResultNumber(double value, int width, int decimals) {
    return Plain(FormatFitting(value, width, decimals, NumberRoom,
                               [value](double shown) { return (shown == 0) == (value == 0); }));
}

// The value of an input field, printed so that it reads as a value the field takes (a
// facewidth ratio of 1e-308 is not printed as 0.000): `toField` turns the printed number into
// the field's own (degrees into radians).
Phrase FieldNumber(int field, double value, int width, int decimals, double toField = 1) {
    const bool taken = InFieldRange(field, value * toField);
    return Plain(
        FormatFitting(value, width, decimals, NumberRoom, [field, toField, taken](double shown) {
            return InFieldRange(field, shown * toField) == taken;
        }));
}

// A standard module with a point, in its shortest form: "8", "1.125".
std::string PointText(const NormalModule &module) {
    std::string text(module.Text);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

} // namespace

std::string Rendered(const Phrase &text, const ReportTranslator &translate) {
    return translate ? translate(text) : text.English();
}

std::string RowLabel(const ReportRow &row, const ReportTranslator &translate) {
    std::string label = Rendered(row.label, translate);
    const std::size_t length = Characters(label);
    if (length < row.labelWidth) {
        label.append(row.labelWidth - length, ' ');
    }
    return label;
}

Report ReportRows(const DesignState &s, std::string_view caption, std::string_view material) {
    Report report;

    ReportBlock &head = report.emplace_back();
    head.rows.assign(5, EmptyLine());
    head.rows.push_back(Text(4, Plain(std::string(caption))));
    head.rows.push_back(EmptyLine());

    std::vector<ReportRow> &inputs = report.emplace_back().rows;
    inputs.push_back(Text(5, Words(GM_TEXT("Report", "Inputs to Preliminary Estimation :"))));
    const Phrase gearingType = Words(GM_TEXT("Report", "Gearing Type"));
    if (s.GearingType == CylindricalGears) {
        inputs.push_back(Entry(gearingType, 22, 4, Words(GM_TEXT("Report", "Cylindrical"))));
    }
    if (s.GearingType == BevelGears) {
        inputs.push_back(Entry(gearingType, 22, 4, Words(GM_TEXT("Report", "Bevel"))));
        inputs.push_back(Text(
            6, s.VirtualGear == AtBackCone
                   ? Words(GM_TEXT("Report", "(Calculation made at back cone of virtual gear)"))
                   : Words(GM_TEXT("Report",
                                   "(Calculation made at midst of the width of virtual gear)"))));
    }
    if (s.GearingType == RackAndPinion) {
        inputs.push_back(Entry(gearingType, 22, 4, Words(GM_TEXT("Report", "Rack"))));
    }
    inputs.push_back(Entry(Words(GM_TEXT("Report", "Pinion teeth number z1")), 22, 4,
                           FieldNumber(1, s.z1, 2, 0)));
    // The rack's teeth number is infinite; z2 holds only a stand-in for it.
    if (s.GearingType == RackAndPinion) {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "Rack teeth number")), 23, 4,
                               Plain(std::string(FieldWordsOf(2, s).Shown))));
    } else {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "Wheel teeth number  z2")), 23, 4,
                               FieldNumber(2, s.z2, 2, 0)));
    }
    inputs.push_back(
        Entry(Words(GM_TEXT("Report", "Helix angle β")), 22, 4,
              FieldNumber(3, s.beta * 180 / std::numbers::pi, 6, 3, std::numbers::pi / 180), 2,
              FieldWordsOf(3, s).Unit));
    // The load row follows the load, not the gearing type.
    const std::string_view loadUnit = FieldWordsOf(4, s).Unit;
    if (s.ForceInput) {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "Force in the rack    F2")), 23, 4,
                               FieldNumber(4, s.F2, 2, 0), 2, loadUnit));
    } else {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "Torque in the pinion T1")), 23, 3,
                               FieldNumber(4, s.T1, 2, 0), 2, loadUnit));
    }
    inputs.push_back(Entry(Words(GM_TEXT("Report", "Facewidth ratio b/m")), 22, 4,
                           FieldNumber(5, s.psi_m, 5, 3)));
    inputs.push_back(
        Entry(Words(GM_TEXT("Report", "Scheme number")), 22, 4, Plain(FormatInteger(s.Scheme))));
    if (s.KHbetaGiven) {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "KHbeta (given)")), 21, 4,
                               FieldNumber(7, s.KHbeta, 5, 3)));
    } else {
        inputs.push_back(Entry(Words(GM_TEXT("Report", "KHbeta (computed)")), 22, 4,
                               FieldNumber(7, s.KHbeta, 5, 3)));
    }
    inputs.push_back(Entry(Plain("KA"), 22, 5, FieldNumber(8, s.KA, 5, 3)));
    inputs.push_back(Entry(Words(GM_TEXT("Report", "Fatigue contact limit")), 22, 4,
                           FieldNumber(10, s.SigmaHlim0, 4, 0), 2, FieldWordsOf(10, s).Unit));
    inputs.push_back(Entry(Words(GM_TEXT("Report", "Fatigue bending limit")), 22, 4,
                           FieldNumber(9, s.SigmaFlim0, 4, 0), 2, FieldWordsOf(9, s).Unit));
    inputs.push_back(Entry(Words(GM_TEXT("Report", "Surface hardness VHV")), 22, 3,
                           FieldNumber(11, s.VHV, 4, 0)));
    inputs.push_back(EmptyLine());

    std::vector<ReportRow> &results = report.emplace_back().rows;
    results.push_back(Text(5, Words(GM_TEXT("Report", "Results from Preliminary Estimation :"))));
    results.push_back(Entry(Words(GM_TEXT("Report", "Module from contact")), 23, 4,
                            ResultNumber(s.mn_cont, 6, 3), 2, "[mm]"));
    results.push_back(Entry(Words(GM_TEXT("Report", "Module from bending")), 23, 4,
                            ResultNumber(s.mn_bend, 6, 3), 2, "[mm]"));
    results.push_back(Entry(Words(GM_TEXT("Report", "Relevant face width  b")), 23, 4,
                            ResultNumber(s.b, 5, 1), 2, "[mm]"));
    results.push_back(Entry(Words(GM_TEXT("Report", "Reference diameter  d1")), 23, 4,
                            ResultNumber(s.d1, 6, 3), 1, "[mm]"));
    const std::vector<ReportRow> choice = ModuleChoiceRows(s, material);
    results.insert(results.end(), choice.begin(), choice.end());
    return report;
}

std::vector<ReportRow> ModuleChoiceRows(const DesignState &state, std::string_view material) {
    const ModuleChoice choice = ChooseStandardModules(state);
    const Phrase millimetres = Plain("[mm]");
    // The figures of a standard module are products and quotients of finite positive inputs,
    // so one that is not finite has overflowed: it is told as too large, never as a number or
    // "inf" that could be taken for a result.
    const auto length = [&millimetres](Phrase label, double value, int width, int decimals) {
        return std::isfinite(value)
                   ? ChoiceEntry(std::move(label), ResultNumber(value, width, decimals),
                                 millimetres)
                   : ChoiceEntry(std::move(label), Words(GM_TEXT("Report", "too large")), {});
    };
    std::vector<ReportRow> rows;
    rows.push_back(Text(5, Words(GM_TEXT("Report", "Standard modules for the estimate :"))));
    rows.push_back(ChoiceEntry(Words(GM_TEXT("Report", "Governing module    mn")),
                               ResultNumber(state.mn, 6, 3), millimetres));
    if (!material.empty()) {
        rows.push_back(Text(
            3, Words(GM_TEXT("Report", "Material from the table: %1"), {std::string(material)})));
    }
    if (!std::isfinite(choice.Module)) {
        return rows;
    }
    for (std::size_t rank = 0; rank < choice.Ranks.size(); ++rank) {
        const StandardChoice &c = choice.Ranks.at(rank);
        const std::string number(1, static_cast<char>('1' + rank));
        const Phrase label = Words(GM_TEXT("Report", "Standard module rank %1"), {number});
        if (c.Module == nullptr) {
            rows.push_back(ChoiceEntry(label, Words(GM_TEXT("Report", "none")),
                                       Words(GM_TEXT("Report", "(rank %1 ends at %2 mm)"),
                                             {number, PointText(ModuleRanks.at(rank).back())})));
            continue;
        }
        rows.push_back(ChoiceEntry(label, ResultNumber(c.Module->Value, 6, 3), millimetres));
        rows.push_back(
            length(Words(GM_TEXT("Report", "Face width           b")), c.FaceWidth, 5, 1));
        if (choice.GearingType == BevelGears) {
            rows.push_back(length(Words(GM_TEXT("Report", "Outer ref. diameter de1")),
                                  c.PinionDiameter, 6, 3));
            rows.push_back(
                length(Words(GM_TEXT("Report", "Outer cone distance Re")), c.ConeDistance, 6, 3));
        } else {
            rows.push_back(
                length(Words(GM_TEXT("Report", "Reference diameter  d1")), c.PinionDiameter, 6, 3));
            if (choice.GearingType == CylindricalGears) {
                rows.push_back(length(Words(GM_TEXT("Report", "Reference diameter  d2")),
                                      c.WheelDiameter, 6, 3));
                rows.push_back(length(Words(GM_TEXT("Report", "Centre distance      a")),
                                      c.CentreDistance, 6, 3));
            }
        }
        rows.push_back(ChoiceEntry(Words(GM_TEXT("Report", "Bending stress of σFP")),
                                   ResultNumber(c.BendingShare * 100, 5, 1), Plain("[%]")));
        rows.push_back(ChoiceEntry(Words(GM_TEXT("Report", "Contact stress of σHP")),
                                   ResultNumber(c.ContactShare * 100, 5, 1), Plain("[%]")));
    }
    return rows;
}

std::vector<std::string> ReportLines(const std::vector<ReportRow> &rows,
                                     const ReportTranslator &translate) {
    constexpr std::size_t TabWidth = 8;
    constexpr std::size_t ValueColumn = 72;
    constexpr std::size_t UnitColumn = 88;
    std::vector<std::string> lines;
    for (const ReportRow &row : rows) {
        const std::string label = RowLabel(row, translate);
        std::string line = Tabs(row.indent) + label;
        if (!row.IsText()) {
            std::size_t column =
                static_cast<std::size_t>(row.indent) * TabWidth + Characters(label);
            line += TabsFrom(column, row.tabsToValue, ValueColumn);
            const std::string value = Rendered(row.value, translate);
            line += value;
            const std::string unit = Rendered(row.unit, translate);
            if (!unit.empty()) {
                column += Characters(value);
                line += TabsFrom(column, row.tabsToUnit, UnitColumn);
                line += unit;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> ReportLines(const Report &report, const ReportTranslator &translate) {
    std::vector<std::string> lines;
    for (const ReportBlock &block : report) {
        const std::vector<std::string> more = ReportLines(block.rows, translate);
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

std::vector<std::string> ReportLines(const DesignState &state, std::string_view caption,
                                     std::string_view material) {
    return ReportLines(ReportRows(state, caption, material));
}

Report TranslatedReport(const Report &report, const ReportTranslator &translate) {
    Report translated = report;
    for (ReportBlock &block : translated) {
        for (ReportRow &row : block.rows) {
            for (Phrase *text : {&row.label, &row.value, &row.unit}) {
                *text = Plain(Rendered(*text, translate));
            }
        }
    }
    return translated;
}

} // namespace gearmod
