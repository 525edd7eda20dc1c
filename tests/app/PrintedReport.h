#pragma once

#include "PrintScheduler.h"
#include "engine/Report.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace gearmod {

// A word of a PDF page as poppler's text extraction finds it, with its box in points from the
// page's top-left corner.
struct Word {
    QString text;
    double x = 0; // left
    double y = 0; // top
    double right = 0;
    double bottom = 0;
};

// The words of the first page of a PDF, in reading order.
inline QList<Word> PdfWords(const QString &pdf) {
    const Outcome run = Run(QStringLiteral("pdftotext"),
                            {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                             QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    QList<Word> words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : word.globalMatch(run.output)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

inline std::optional<Word> FindWord(const QList<Word> &words, const QString &text) {
    for (const Word &w : words) {
        if (w.text == text) {
            return w;
        }
    }
    return std::nullopt;
}

// How the rows of a printed report stand, measured against the report's rows.
struct PrintedColumns {
    QString wrong;     // what is amiss; empty when nothing is
    QString measured;  // where each block's columns stand, for the log
    int runningOn = 0; // rows that went on to another line
};

// Reads the report's rows off its printed first page and checks them:
// every word of the report printed, in its order and nothing else (a text too long for its line may
// be broken into pieces on the lines after it); no two words overlapping; and in each block (the
// inputs, the results), among the rows that stand on one line, the labels starting at one x, the
// values ending at one x and the units starting at one x, each to half a point, every value right
// of every label and every unit right of every value.
inline PrintedColumns CheckColumns(const QString &pdf, const Report &report) {
    constexpr double Tolerance = 0.5;
    PrintedColumns result;
    // The printed words line by line, top to bottom and left to right.
    QList<Word> words = PdfWords(pdf);
    std::stable_sort(words.begin(), words.end(),
                     [](const Word &a, const Word &b) { return a.y < b.y; });
    QList<int> lineOf;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool sameLine = i > 0 && words[i].y - words[i - 1].y < 1;
        lineOf.append(i == 0 ? 0 : lineOf.last() + (sameLine ? 0 : 1));
    }
    for (qsizetype i = 0; i + 1 < words.size();) {
        qsizetype end = i;
        while (end < words.size() && lineOf[end] == lineOf[i]) {
            ++end;
        }
        std::sort(words.begin() + i, words.begin() + end,
                  [](const Word &a, const Word &b) { return a.x < b.x; });
        for (qsizetype k = i; k + 1 < end; ++k) {
            if (words[k].right > words[k + 1].x + 0.01) {
                result.wrong += QStringLiteral("\"%1\" and \"%2\" overlap; ")
                                    .arg(words[k].text, words[k + 1].text);
            }
        }
        i = end;
    }

    // A text of a row as printed: from its first piece to its last.
    struct Printed {
        double left = 0;
        double right = 0;
        int firstLine = 0;
        int lastLine = 0;
    };
    struct Row {
        int block = 0;
        QList<Printed> texts; // label, value, unit
    };
    QList<Row> rows;
    qsizetype next = 0;
    // The report's texts row by row; the blocks with rows of label, value and unit, counted
    // from 0, are the inputs and the results.
    struct Texts {
        int block = 0;
        QStringList texts;
    };
    QList<Texts> lines;
    int blocks = 0;
    for (const ReportBlock &block : report) {
        bool entries = false;
        for (const ReportRow &row : block.rows) {
            QStringList texts;
            for (const Phrase *cell : {&row.label, &row.value, &row.unit}) {
                if (!cell->English().empty()) {
                    texts << QString::fromStdString(cell->English());
                }
            }
            lines.append({blocks, texts});
            entries = entries || !row.IsText();
        }
        blocks += entries ? 1 : 0;
    }
    for (const auto &[block, texts] : lines) {
        Row row{block, {}};
        for (const QString &text : texts) {
            Printed printed;
            bool first = true;
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QString found;
                while (found.size() < word.size() && next < words.size() &&
                       word.startsWith(found + words[next].text)) {
                    const Word &piece = words[next];
                    printed.left = first ? piece.x : printed.left;
                    printed.firstLine = first ? lineOf[next] : printed.firstLine;
                    printed.right = piece.right;
                    printed.lastLine = lineOf[next];
                    first = false;
                    found += piece.text;
                    ++next;
                }
                if (found != word) {
                    result.wrong +=
                        QStringLiteral("the report's \"%1\" is printed as \"%2\"")
                            .arg(word, next < words.size() ? found + words[next].text : found);
                    return result;
                }
            }
            row.texts.append(printed);
        }
        if (texts.size() >= 2) {
            rows.append(row);
        }
    }
    if (next < words.size()) {
        result.wrong +=
            QStringLiteral("\"%1\" is printed after the report's end; ").arg(words[next].text);
    }

    for (int b = 0; b < 2; ++b) {
        QList<double> labels;
        QList<double> labelEnds;
        QList<double> values;
        QList<double> valueStarts;
        QList<double> units;
        for (const Row &row : rows) {
            const bool oneLine =
                std::all_of(row.texts.begin(), row.texts.end(), [&row](const Printed &p) {
                    return p.firstLine == row.texts[0].firstLine && p.lastLine == p.firstLine;
                });
            if (row.block != b) {
                continue;
            }
            if (!oneLine) {
                ++result.runningOn;
                continue;
            }
            labels.append(row.texts[0].left);
            labelEnds.append(row.texts[0].right);
            values.append(row.texts[1].right);
            valueStarts.append(row.texts[1].left);
            if (row.texts.size() > 2) {
                units.append(row.texts[2].left);
            }
        }
        const QString name = b == 0 ? QStringLiteral("inputs") : QStringLiteral("results");
        const auto spread = [](const QList<double> &xs) {
            return xs.isEmpty() ? 0.0
                                : *std::max_element(xs.begin(), xs.end()) -
                                      *std::min_element(xs.begin(), xs.end());
        };
        const auto range = [](const QList<double> &xs) {
            if (xs.isEmpty()) {
                return QStringLiteral("-");
            }
            const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
            return QStringLiteral("%1..%2").arg(*low, 0, 'f', 2).arg(*high, 0, 'f', 2);
        };
        result.measured += QStringLiteral("%1: labels start %2, values end %3, units start %4; ")
                               .arg(name, range(labels), range(values), range(units));
        for (const auto &[column, xs] : {std::pair(QStringLiteral("labels start"), labels),
                                         std::pair(QStringLiteral("values end"), values),
                                         std::pair(QStringLiteral("units start"), units)}) {
            if (spread(xs) > Tolerance) {
                result.wrong += QStringLiteral("%1: %2 at %3; ").arg(name, column, range(xs));
            }
        }
        if (!values.isEmpty() && *std::min_element(valueStarts.begin(), valueStarts.end()) <=
                                     *std::max_element(labelEnds.begin(), labelEnds.end())) {
            result.wrong += QStringLiteral("%1: a value starts left of a label's end; ").arg(name);
        }
        if (!units.isEmpty() && *std::min_element(units.begin(), units.end()) <=
                                    *std::max_element(values.begin(), values.end())) {
            result.wrong += QStringLiteral("%1: a unit starts left of a value's end; ").arg(name);
        }
    }
    return result;
}

} // namespace gearmod
