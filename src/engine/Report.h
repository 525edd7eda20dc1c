#pragma once

#include "engine/Global.h"
#include "engine/Wording.h"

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

// The report's texts are phrases (engine/Wording.h): its words marked under "Report", the
// caption, the numbers, the symbols and the units plain.

// Gives a phrase of the report in the user's language; none: in English.
using ReportTranslator = std::function<std::string(const Phrase &phrase)>;

// The phrase in the user's language (no translator: in English).
std::string Rendered(const Phrase &text, const ReportTranslator &translate = {});

// A row of the report: a label, its value and the value's unit (empty where there is none).
// A row without a value is a row of one text, its label: a heading, a note, or an empty line.
struct ReportRow {
    Phrase label;
    Phrase value;
    Phrase unit;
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

    bool IsText() const { return value.English().empty(); }

    // The same texts, placed the same way.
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

// The report in the user's language: each of its texts the plain text that the translator
// gives, the rows placed as they are. It is carried, compared and written without a translator
// (the printing takes it so, off the threads where texts are translated):
// ReportLines(TranslatedReport(report, translate)) == ReportLines(report, translate).
Report TranslatedReport(const Report &report, const ReportTranslator &translate);

} // namespace gearmod
