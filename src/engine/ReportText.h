#pragma once

#include "engine/Report.h"

#include <string>
#include <vector>

namespace gearmod {

// The report as other programs take it from the clipboard.

// As plain text: the report's lines, tabs and all, each ended by a line feed.
std::string ReportPlainText(const std::vector<std::string> &lines);

// As an HTML table for programs that take one: each row of label, value and unit a row of
// three cells (the label's trailing blanks and the value's leading ones left out, the value
// aligned to the right), each row of one text (the heading, a note) a row of one header cell
// across the three; empty lines are left out. The title names the document.
std::string ReportHtml(const Report &report, const std::string &title,
                       const ReportTranslator &translate = {});

} // namespace gearmod
