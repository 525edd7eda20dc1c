#include "engine/Report.h"

#include "engine/NumberText.h"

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

} // namespace

std::vector<std::string> ReportLines(const DesignState &s, std::string_view caption) {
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

    lines.push_back(Row("Pinion teeth number z1", 4, FormatFixed(s.z1, 2, 0)));
    // The rack's teeth number is infinite; z2 holds only a stand-in for it.
    if (s.GearingType == RackAndPinion) {
        lines.push_back(Row("Rack teeth number      ", 4, "oo"));
    } else {
        lines.push_back(Row("Wheel teeth number  z2 ", 4, FormatFixed(s.z2, 2, 0)));
    }
    lines.push_back(Row("Helix angle \u00DF         ", 4,
                        FormatFixed(s.beta * 180 / std::numbers::pi, 6, 3), 2, "[\u00B0]"));
    if (s.ForceInput) {
        lines.push_back(Row("Force in the rack    F2", 4, FormatFixed(s.F2, 2, 0), 2, "[N]"));
    } else {
        lines.push_back(
            Row("Torque in the pinion T1", 3, FormatFixed(s.T1, 2, 0), 2, "[N\u00B7m]"));
    }
    lines.push_back(Row("Facewidth ratio b/m   ", 4, FormatFixed(s.psi_m, 5, 3)));
    lines.push_back(Row("Scheme number         ", 4, FormatInteger(s.Scheme)));
    lines.push_back(Row(s.KHbetaGiven ? "KHbeta (given)       " : "KHbeta (computed)     ", 4,
                        FormatFixed(s.KHbeta, 5, 3)));
    lines.push_back(Row("KA                    ", 5, FormatFixed(s.KA, 5, 3)));
    lines.push_back(Row("Fatigue contact limit ", 4, FormatFixed(s.SigmaHlim0, 4, 0), 2, "[MPa]"));
    lines.push_back(Row("Fatigue bending limit ", 4, FormatFixed(s.SigmaFlim0, 4, 0), 2, "[MPa]"));
    lines.push_back(Row("Surface hardness VHV  ", 3, FormatFixed(s.VHV, 4, 0)));
    lines.emplace_back();

    lines.push_back(Tabs(5) + "Results from Preliminary Estimation :");
    lines.push_back(Row("Module from contact    ", 4, FormatFixed(s.mn_cont, 6, 3), 2, "[mm]"));
    lines.push_back(Row("Module from bending    ", 4, FormatFixed(s.mn_bend, 6, 3), 2, "[mm]"));
    lines.push_back(Row("Relevant face width  b ", 4, FormatFixed(s.b, 5, 1), 2, "[mm]"));
    lines.push_back(Row("Reference diameter  d1 ", 4, FormatFixed(s.d1, 6, 3), 1, "[mm]"));
    return lines;
}

} // namespace gearmod
