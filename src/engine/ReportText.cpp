/*
 * Writes a report out as a single string, either by joining lines already laid out with tabs or by
 * building an HTML page from the rows themselves. On the HTML path each cell's text is rendered
 * through the translator, then trimmed of blanks, then escaped, so markup characters in a caption
 * or a translation stay text. No state is kept between calls.
 */
#include "engine/ReportText.h"

#include <string_view>

namespace gearmod {

namespace {

// Going byte by byte leaves UTF-8 intact, since no byte of a multi-byte character equals one of
// these ASCII characters.
std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The result views the argument's own characters, so it must be used while that string lives. For
// "  7.158 " the first non-blank is at 2 and the last at 6, which keeps 5 characters.
std::string_view Trimmed(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) {
        return {};
    }
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

} // namespace

std::string ReportPlainText(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string ReportHtml(const Report &report, const std::string &title,
                       const ReportTranslator &translate) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>" +
                       Escaped(title) + "</title></head>\n<body>\n<table>\n";
    for (const ReportBlock &block : report) {
        for (const ReportRow &row : block.rows) {
            const std::string label = RowLabel(row, translate);
            if (row.IsText()) {
                if (!label.empty()) {
                    html += "<tr><th colspan=\"3\" align=\"left\">" + Escaped(Trimmed(label)) +
                            "</th></tr>\n";
                }
                continue;
            }
            html += "<tr><td>" + Escaped(Trimmed(label)) + "</td><td align=\"right\">" +
                    Escaped(Trimmed(Rendered(row.value, translate))) + "</td><td>" +
                    Escaped(Trimmed(Rendered(row.unit, translate))) + "</td></tr>\n";
        }
    }
    html += "</table>\n</body></html>\n";
    return html;
}

} // namespace gearmod
