#pragma once

#include "engine/Report.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace gearmod {

// The report read back from its lines: a line of one text (or none) is a row of one text,
// a line of more a row of label, value and unit, the texts as they stand (the label with its
// blanks, plain), the tabs as they stand; a line without text ends its block, as an
// empty line ends a table on the page. Lines of up to three texts, none ending in a tab, read
// back as themselves: ReportLines(ReportOfLines(lines)) == lines. The tests read the text
// device's lines back by it, to hold them against the rows that the page is written from.
inline Report ReportOfLines(const std::vector<std::string> &lines) {
    Report report;
    bool ended = true;
    for (const std::string_view line : lines) {
        if (ended) {
            report.emplace_back();
            ended = false;
        }
        ReportRow row;
        std::size_t at = std::min(line.find_first_not_of('\t'), line.size());
        row.indent = static_cast<int>(at);
        // The texts between the runs of tabs, and the tabs before each after the first.
        std::vector<std::string> texts;
        std::vector<int> tabs;
        while (at < line.size()) {
            const std::size_t end = std::min(line.find('\t', at), line.size());
            texts.emplace_back(line.substr(at, end - at));
            at = std::min(line.find_first_not_of('\t', end), line.size());
            tabs.push_back(static_cast<int>(at - end));
        }
        if (texts.size() <= 1) {
            row.label = Plain(texts.empty() ? std::string() : texts[0]);
            ended = texts.empty();
        } else {
            row.label = Plain(texts[0]);
            row.tabsToValue = tabs[0];
            row.value = Plain(texts[1]);
            if (texts.size() > 2) {
                row.tabsToUnit = tabs[1];
                row.unit = Plain(texts[2]);
            }
        }
        report.back().rows.push_back(std::move(row));
    }
    return report;
}

} // namespace gearmod
