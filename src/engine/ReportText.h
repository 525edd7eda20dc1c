#pragma once

#include <string>
#include <vector>

namespace gearmod {

// The report's lines as other programs take them from the clipboard.

// As plain text: the lines as the print has them, tabs and all, each ended by a line feed.
std::string ReportPlainText(const std::vector<std::string> &lines);

// As an HTML table for programs that take one: each line of label, value and unit a row of
// three cells (the label's trailing blanks and the value's leading ones left out, the value
// aligned to the right), each line of a single text (the heading, a note) a row of one header
// cell across the three; empty lines are left out. The title names the document.
std::string ReportHtml(const std::vector<std::string> &lines, const std::string &title);

} // namespace gearmod
