#pragma once

#include "engine/Global.h"

#include <string>
#include <string_view>
#include <vector>

namespace gearmod {

// The printed report of the current estimate: the inputs and the results as plain text lines
// in UTF-8, without their line ends. The layout rests wholly on tab characters, which the
// printer's text device turns into tab stops, so every line carries its tabs and the labels
// keep their trailing blanks. The caption is the main window's, printed as the heading.
//
// The report reads the state as it stands and computes nothing but the helix angle in
// degrees; the governing module is not printed, and the contact module comes before the
// bending module. The lines of the estimate are followed at once, in the same columns, by the
// block of the standard modules for the estimate and what the pair gets with them
// (ModuleChoiceReport), with the material taken from the material table where `material` names
// one.
std::vector<std::string> ReportLines(const DesignState &state, std::string_view caption,
                                     std::string_view material = {});

} // namespace gearmod
