/*
 * Turns the governing module, as text on the screen, into one standard module per rank and then
 * into wording for a reader. ChooseStandardModules reads the text, has StandardModulesAtLeast pick
 * the candidates and lets ChoiceAt compute geometry and stress shares for each.
 * StandardModulesSaid and ModuleChoiceLines work from that finished ModuleChoice alone, without
 * the design state. A Module that is not finite travels through as the sign that there is no
 * estimate, and both wordings then stay empty.
 */
#include "engine/ModuleChoice.h"

#include "engine/NumberText.h"
#include "engine/Presentation.h"
#include "engine/Report.h"
#include "engine/Translatable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gearmod {

namespace {

// A text of this unit with what fills its places.
Phrase Marked(const char *source, std::vector<std::string> args = {}) {
    return {.Context = "ModuleChoice", .Source = source, .Args = std::move(args)};
}

// A standard module with a point, in its shortest form: "8", "1.125".
std::string PointText(const NormalModule &module) {
    // Works on a copy, so the table's own text keeps its comma while the reader sees the same
    // decimal point as in the computed figures.
    std::string text(module.Text);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

StandardChoice ChoiceAt(const DesignState &s, const NormalModule *module,
                        StressExponents exponents) {
    StandardChoice choice;
    choice.Module = module;
    // A rank without a module keeps its zero figures, so readers must test Module before using
    // them.
    if (module == nullptr) {
        return choice;
    }
    const double m = module->Value;
    choice.FaceWidth = s.psi_m * m;
    if (s.GearingType == BevelGears) {
        choice.PinionDiameter = s.z1 * m;
        // std::sin takes radians. With z1 = 20, m = 4 and delta1 = pi/6, de1 is 80 and Re = 80 /
        // (2 * 0.5) = 80.
        choice.ConeDistance = choice.PinionDiameter / (2 * std::sin(s.delta1));
    } else {
        const double cosBeta = std::cos(s.beta);
        choice.PinionDiameter = s.z1 * m / cosBeta;
        // A rack gets the pinion's diameter only; the wheel diameter and centre distance stay 0
        // and ModuleChoiceLines leaves them out by the same test.
        if (s.GearingType == CylindricalGears) {
            choice.WheelDiameter = s.z2 * m / cosBeta;
            choice.CentreDistance = (s.z1 + s.z2) * m / (2 * cosBeta);
        }
    }
    // With mn_bend = 4, m = 8 and exponent 3 the share is 0.5^3 = 0.125.
    choice.BendingShare = std::pow(s.mn_bend / m, exponents.Bending);
    choice.ContactShare = std::pow(s.mn_cont / m, exponents.Contact);
    return choice;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    // For blank or empty text the search gives npos, which substr would answer with an exception;
    // the clamp to size() yields an empty view instead.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A result of the report, as the report writes its results: a value that is not zero is never
// printed as one, and one too wide for its place is written shorter.
std::string ResultNumber(double value, int width, int decimals) {
    // With one decimal, 12345678901.2 needs 13 characters and loses its decimal, while 0.0004
    // would read as 0.0 and gains decimals up to 0.0004.
    constexpr std::size_t NumberRoom = 12;
    return FormatFitting(value, width, decimals, NumberRoom,
                         [value](double shown) { return (shown == 0) == (value == 0); });
}

// The figures of a standard module are products and quotients of finite positive inputs, so one
// that is not finite has overflowed: it is told as too large, never as a number or "inf" that
// could be taken for a result.
bool Finite(double value) {
    return std::isfinite(value);
}

std::string Percent(double share) {
    return ResultNumber(share * 100, 0, 1);
}

} // namespace

// Doubling the module thus leaves 1/8 of the bending share under a torque, but 1/4 under a rack
// force. ForceInput counts only for the rack.
StressExponents StressExponentsOf(const DesignState &state) {
    if (state.GearingType == RackAndPinion && state.ForceInput) {
        return {2, 1};
    }
    return {3, 1.5};
}

ModuleChoice ChooseStandardModules(const DesignState &state, std::string_view shown) {
    ModuleChoice choice;
    choice.GearingType = state.GearingType;
    double module = 0;
    if (ReadDecimal(WithoutLeadingBlanks(shown), module) != 0 || !std::isfinite(module)) {
        // The default of 0 is finite and would be worded as a real module, so NaN has to be set
        // here.
        choice.Module = std::nan("");
        return choice;
    }
    // The rounded text selects, while the shares use the unrounded state: 8.0004 shown as 8.000
    // can select 8, with a bending share just above 1.
    choice.Module = module;
    const StressExponents exponents = StressExponentsOf(state);
    const std::array<const NormalModule *, 2> modules = StandardModulesAtLeast(module);
    for (std::size_t rank = 0; rank < modules.size(); ++rank) {
        choice.Ranks.at(rank) = ChoiceAt(state, modules.at(rank), exponents);
    }
    return choice;
}

// Present itself calls the overload with two arguments while building the module's result, so that
// overload must take its text from the caller; calling Present there would recurse without end.
ModuleChoice ChooseStandardModules(const DesignState &state) {
    return ChooseStandardModules(state, Present(state).Result(Role::Module).Text);
}

Wording StandardModulesSaid(const ModuleChoice &choice) {
    if (!std::isfinite(choice.Module)) {
        return {};
    }
    // One phrase replaces the pair that the loop would otherwise build from two empty ranks.
    if (choice.Ranks[0].Module == nullptr && choice.Ranks[1].Module == nullptr) {
        return Marked(GM_TEXT("ModuleChoice", "no standard module"));
    }
    Wording said;
    for (std::size_t rank = 0; rank < choice.Ranks.size(); ++rank) {
        std::string number(1, static_cast<char>('1' + rank));
        const NormalModule *module = choice.Ranks.at(rank).Module;
        // Only the first phrase carries the word "standard"; with rank 1 empty and 9 in rank 2 the
        // text is "standard none in rank 1, 9 rank 2".
        if (rank > 0) {
            said += Plain(", ");
            said += module != nullptr
                        ? Marked(GM_TEXT("ModuleChoice", "%1 rank %2"),
                                 {PointText(*module), std::move(number)})
                        : Marked(GM_TEXT("ModuleChoice", "none in rank %1"), {std::move(number)});
        } else {
            said += module != nullptr ? Marked(GM_TEXT("ModuleChoice", "standard %1 rank %2"),
                                               {PointText(*module), std::move(number)})
                                      : Marked(GM_TEXT("ModuleChoice", "standard none in rank %1"),
                                               {std::move(number)});
        }
    }
    return said;
}

Wording ModuleChoiceLines(const ModuleChoice &choice) {
    if (!std::isfinite(choice.Module)) {
        return {};
    }
    Wording lines;
    for (std::size_t rank = 0; rank < choice.Ranks.size(); ++rank) {
        const StandardChoice &c = choice.Ranks.at(rank);
        if (c.Module == nullptr) {
            continue;
        }
        // Tests for earlier text, not for the rank, since rank 1 may have been skipped. The break
        // before the first line is left to the caller.
        if (!lines.Empty()) {
            lines += Plain("\n");
        }
        std::string number(1, static_cast<char>('1' + rank));
        if (Finite(c.FaceWidth)) {
            lines +=
                Marked(GM_TEXT("ModuleChoice", "With %1 (rank %2): b %3 mm"),
                       {PointText(*c.Module), std::move(number), ResultNumber(c.FaceWidth, 0, 1)});
        } else {
            lines += Marked(GM_TEXT("ModuleChoice", "With %1 (rank %2): b too large"),
                            {PointText(*c.Module), std::move(number)});
        }
        // A length by its symbol, which is no word, and its value in millimetres.
        const auto length = [&lines](const char *name, double value) {
            if (Finite(value)) {
                lines += Plain(", " + std::string(name) + ' ' + ResultNumber(value, 0, 3) + " mm");
            } else {
                lines += Marked(GM_TEXT("ModuleChoice", ", %1 too large"), {name});
            }
        };
        // These branches must match those of ChoiceAt: a field it did not fill would be printed as
        // 0.000 mm.
        if (choice.GearingType == BevelGears) {
            length("de1", c.PinionDiameter);
            length("Re", c.ConeDistance);
        } else {
            length("d1", c.PinionDiameter);
            if (choice.GearingType == CylindricalGears) {
                length("d2", c.WheelDiameter);
                length("a", c.CentreDistance);
            }
        }
        lines += Plain("\n  ");
        lines += Marked(GM_TEXT("ModuleChoice", "bending %1 % of σFP, contact %2 % of σHP"),
                        {Percent(c.BendingShare), Percent(c.ContactShare)});
    }
    return lines;
}

// Holds no wording of its own: ModuleChoiceRows supplies the content and ReportLines makes text
// lines of it.
std::vector<std::string> ModuleChoiceReport(const DesignState &state, std::string_view material) {
    return ReportLines(ModuleChoiceRows(state, material));
}

} // namespace gearmod
