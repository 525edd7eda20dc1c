#include "engine/ReportText.h"

#include <algorithm>
#include <string_view>

namespace gearmod {

namespace {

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

std::string_view Trimmed(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) {
        return {};
    }
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// The texts of a line between its runs of tabs.
std::vector<std::string_view> Texts(std::string_view line) {
    std::vector<std::string_view> texts;
    std::size_t at = 0;
    while (at < line.size()) {
        at = line.find_first_not_of('\t', at);
        if (at == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find('\t', at), line.size());
        texts.push_back(line.substr(at, end - at));
        at = end;
    }
    return texts;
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

std::string ReportHtml(const std::vector<std::string> &lines, const std::string &title) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>" +
                       Escaped(title) + "</title></head>\n<body>\n<table>\n";
    for (const std::string &line : lines) {
        const std::vector<std::string_view> texts = Texts(line);
        if (texts.empty()) {
            continue;
        }
        if (texts.size() == 1) {
            html += "<tr><th colspan=\"3\" align=\"left\">" + Escaped(Trimmed(texts[0])) +
                    "</th></tr>\n";
            continue;
        }
        html += "<tr>";
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string_view text = k < texts.size() ? Trimmed(texts[k]) : std::string_view();
            html += k == 1 ? "<td align=\"right\">" : "<td>";
            html += Escaped(text);
            html += "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n</body></html>\n";
    return html;
}

} // namespace gearmod
