#pragma once

#include "engine/Global.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gearmod {

// The printed report of the current estimate: the inputs and the results as rows of a label,
// a value and a unit, in blocks whose rows share the columns of one table on the page.
//
// The report reads the state as it stands and computes nothing but the helix angle in
// degrees; the governing module is not printed, and the contact module comes before the
// bending module. The rows of the estimate are followed at once, in the same block, by those
// of the standard modules for the estimate and what the pair gets with them
// (ModuleChoiceRows), with the material taken from the material table where `material` names
// one. The caption is the main window's, printed as the heading.

// A text of the report (a label, a value, a unit) in English, as the translators get it: `source`
// is filed under `context` and is a template with %1, %2, … where `args` go. A text without a
// context is not a word to translate (a number, a symbol, the caption) and is printed as it is.
struct ReportCell {
    std::string_view context;
    std::string source;
    std::vector<std::string> args;

    bool operator==(const ReportCell &) const = default;
};

// Turns the source of a text into the user's language: the template translated, or the source
// where there is no translation.
using ReportTranslator =
    std::function<std::string(std::string_view context, const std::string &source)>;

// The text in the user's language (no translator: in English), its args filled in.
std::string Rendered(const ReportCell &text, const ReportTranslator &translate = {});

// A row of the report: a label, its value and the value's unit (empty where there is none).
// A row without a value is a row of one text, its label: a heading, a note, or an empty line.
struct ReportRow {
    ReportCell label;
    ReportCell value;
    ReportCell unit;
    // Where the report's lines put the texts, with a tab stop every eight characters: the tabs
    // before the label (or the one text); the label's width in characters, blanks after it
    // making up the rest; and the tabs after the label and after the value. No tabs after
    // the label: as many as bring the value to column 72, at least one; none after the value:
    // as many as bring the unit to column 88, at least one. The page sets the texts in the
    // columns of a table and reads only the indent.
    int indent = 3;
    std::size_t labelWidth = 0;
    int tabsToValue = 0;
    int tabsToUnit = 0;

    bool IsText() const { return value.source.empty(); }
    bool operator==(const ReportRow &) const = default;
};

// Rows that the page sets as one table: the values of all its rows of label, value and unit
// aligned in one column, and their units in another.
struct ReportBlock {
    std::vector<ReportRow> rows;

    bool operator==(const ReportBlock &) const = default;
};

using Report = std::vector<ReportBlock>;

// The report of the state: the empty lines above the caption and the caption; the inputs;
// the results and the standard modules.
Report ReportRows(const DesignState &state, std::string_view caption,
                  std::string_view material = {});

// The rows of the standard modules for the estimate: their heading, the governing module, the
// material taken from the material table (where `material` names one), and for each rank its
// standard module and what the pair gets with it.
std::vector<ReportRow> ModuleChoiceRows(const DesignState &state, std::string_view material);

// The label of a row (or its one text) as the report prints it, with the blanks after it up
// to the row's width.
std::string RowLabel(const ReportRow &row, const ReportTranslator &translate = {});

// The report as the printer's text device takes it: a line of text for each row, in UTF-8,
// without its line end, its texts placed by tabs, the labels with their trailing blanks.
std::vector<std::string> ReportLines(const Report &report, const ReportTranslator &translate = {});
// The same for the rows of one block.
std::vector<std::string> ReportLines(const std::vector<ReportRow> &rows,
                                     const ReportTranslator &translate = {});
// The lines of the state's report in English.
std::vector<std::string> ReportLines(const DesignState &state, std::string_view caption,
                                     std::string_view material = {});

// The report read back from its lines: a line of one text (or none) is a row of one text,
// a line of more a row of label, value and unit, the texts as they stand (the label with its
// blanks, no context), the tabs as they stand; a line without text ends its block, as an
// empty line ends a table on the page. Lines of up to three texts, none ending in a tab, read
// back as themselves: ReportLines(ReportOfLines(lines)) == lines.
Report ReportOfLines(const std::vector<std::string> &lines);

} // namespace gearmod
