#include "app/printing/TextPrinter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace gearmod {

namespace {

// A text without the blanks at its end, or at its start: those a column does not measure.
QStringView WithoutTrailingBlanks(QStringView text) {
    while (text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}

QStringView WithoutLeadingBlanks(QStringView text) {
    while (text.startsWith(u' ')) {
        text = text.sliced(1);
    }
    return text;
}

// The column of values, the only one aligned to the right.
constexpr std::size_t ValueColumn = 1;

} // namespace

TextPrinter::TextPrinter(QPainter &painter, std::function<bool()> startPage)
    : painter_(painter), startPage_(std::move(startPage)),
      metrics_(painter.font(), painter.device()),
      page_(painter.device()->width(), painter.device()->height()),
      tabWidth_(8 * metrics_.averageCharWidth()), gap_(3 * metrics_.averageCharWidth()) {}

bool TextPrinter::WriteLine(QStringView text) {
    return Write(text) && Write(u"\n");
}

bool TextPrinter::Write(QStringView text) {
    while (!failed_ && !text.isEmpty()) {
        const qsizetype end = text.indexOf(u'\n');
        QString line = (end < 0 ? text : text.first(end)).toString();
        line.remove(u'\r');
        Stream(line);
        if (end < 0) {
            break;
        }
        NewLine();
        text = text.sliced(end + 1);
    }
    return !failed_;
}

std::vector<QString> TextPrinter::Texts(const Row &row) {
    std::vector<QString> texts{row.label, row.value};
    if (!row.unit.isEmpty()) {
        texts.push_back(row.unit);
    }
    return texts;
}

bool TextPrinter::WriteTable(const std::vector<Row> &rows) {
    if (x_ > 0 || lineHasText_) {
        NewLine();
    }
    // The rows with columns: a value, and an indent that leaves room for them.
    const auto inColumns = [this](const Row &row) {
        return !row.value.isEmpty() && row.indent * tabWidth_ <= page_.width();
    };
    std::size_t columns = 0;
    qreal labelsRight = 0;
    for (const Row &row : rows) {
        if (inColumns(row)) {
            columns = std::max(columns, Texts(row).size());
            labelsRight = std::max(labelsRight, row.indent * tabWidth_ +
                                                    Width(WithoutTrailingBlanks(row.label)));
        }
    }
    const auto measure = [](const std::vector<QString> &texts, std::size_t column) {
        return column == ValueColumn ? WithoutLeadingBlanks(texts[column])
                                     : WithoutTrailingBlanks(texts[column]);
    };
    // The edges of the columns, measured over the rows that fit; the row that needs the most
    // room of its own is left out while the table is too wide for the page.
    std::vector<bool> fits(rows.size(), true);
    std::vector<qreal> left(columns, 0);
    std::vector<qreal> right(columns, labelsRight);
    for (;;) {
        std::vector<qreal> widths(columns, 0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!fits[r] || !inColumns(rows[r])) {
                continue;
            }
            const std::vector<QString> texts = Texts(rows[r]);
            for (std::size_t k = 1; k < texts.size(); ++k) {
                widths[k] = std::max(widths[k], Width(measure(texts, k)));
            }
        }
        for (std::size_t k = 1; k < columns; ++k) {
            left[k] = right[k - 1] + gap_;
            right[k] = left[k] + widths[k];
        }
        std::optional<std::size_t> widest;
        qreal widestRoom = 0;
        bool tooWide = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!fits[r] || !inColumns(rows[r])) {
                continue;
            }
            const std::vector<QString> texts = Texts(rows[r]);
            tooWide = tooWide || right[texts.size() - 1] > page_.width();
            qreal room = left[1];
            for (std::size_t k = 1; k < texts.size(); ++k) {
                room += Width(measure(texts, k)) + (k > 1 ? gap_ : 0);
            }
            if (!widest || room > widestRoom) {
                widest = r;
                widestRoom = room;
            }
        }
        if (!tooWide || !widest) {
            break;
        }
        fits[*widest] = false;
    }
    for (std::size_t r = 0; r < rows.size() && !failed_; ++r) {
        const Row &row = rows[r];
        if (!inColumns(row)) {
            QString line(row.indent, u'\t');
            for (const QString &text : row.value.isEmpty() ? std::vector{row.label} : Texts(row)) {
                line += line.size() > row.indent ? u'\t' + text : text;
            }
            Stream(line);
            NewLine();
        } else if (fits[r]) {
            WriteFitting(row, left, right);
        } else {
            WriteOverflowing(row, left);
        }
    }
    return !failed_;
}

void TextPrinter::WriteFitting(const Row &row, const std::vector<qreal> &left,
                               const std::vector<qreal> &right) {
    if (!MakeRoomForLine()) {
        return;
    }
    const std::vector<QString> texts = Texts(row);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const QString &text = texts[k];
        const qreal width = metrics_.horizontalAdvance(text);
        x_ = k == 0 ? row.indent * tabWidth_ : k == ValueColumn ? right[k] - width : left[k];
        painter_.drawText(QPointF(x_, y_ + metrics_.ascent()), text);
        x_ += width;
    }
    lineHasText_ = true;
    NewLine();
}

void TextPrinter::WriteOverflowing(const Row &row, const std::vector<qreal> &left) {
    x_ = row.indent * tabWidth_;
    const std::vector<QString> texts = Texts(row);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // A column that leaves no room on the line is no place to go on at.
        const qreal column = k == 0                                                   ? x_
                             : left[k] + metrics_.averageCharWidth() <= page_.width() ? left[k]
                                                                                      : 0;
        const qreal at = k == 0 ? x_ : std::max(column, x_ + gap_);
        if (at > column && at + Width(texts[k]) > page_.width()) {
            NewLine(column);
        } else {
            x_ = at;
        }
        const QStringView text = texts[k];
        if (!WriteText(text, column)) {
            return;
        }
        // The next text keeps its gap from this one's last character, not from its blanks.
        x_ = std::max(column, x_ - Width(text.sliced(WithoutTrailingBlanks(text).size())));
    }
    NewLine();
}

void TextPrinter::Stream(QStringView text) {
    while (!failed_ && !text.isEmpty()) {
        qsizetype run = text.indexOf(u'\t');
        run = run < 0 ? text.size() : run;
        if (run > 0 && !WriteText(text.first(run))) {
            return;
        }
        if (run < text.size()) {
            Tab();
            ++run;
        }
        text = text.sliced(run);
    }
}

void TextPrinter::NewLine(qreal left) {
    y_ += lineHasText_ ? metrics_.lineSpacing() : metrics_.height();
    x_ = left;
    lineHasText_ = false;
}

void TextPrinter::Tab() {
    // A position that sums up the widths of the characters before it can miss a stop by a
    // rounding error; it counts as reached.
    const qreal stops = std::floor(x_ / tabWidth_ + 1e-6);
    const qreal next = (stops + 1) * tabWidth_;
    if (next > page_.width()) {
        NewLine();
    } else {
        x_ = next;
    }
}

bool TextPrinter::MakeRoomForLine() {
    if (y_ == 0 || y_ + metrics_.height() <= page_.height()) {
        return true;
    }
    if (!startPage_()) {
        failed_ = true;
        return false;
    }
    ++pages_;
    y_ = 0;
    return true;
}

// Writes text from the print position on; what the line cannot hold goes on at `left` on the
// next.
bool TextPrinter::WriteText(QStringView text, qreal left) {
    while (!text.isEmpty()) {
        if (!MakeRoomForLine()) {
            return false;
        }
        qsizetype length = FittingLength(text, page_.width() - x_);
        if (length == 0 && x_ > left) {
            NewLine(left);
            continue;
        }
        if (length == 0) {
            // Not even one character fits on an empty line: print it anyway rather than loop.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            length = graphemes.toNextBoundary();
        }
        const QString part = text.first(length).toString();
        painter_.drawText(QPointF(x_, y_ + metrics_.ascent()), part);
        x_ += metrics_.horizontalAdvance(part);
        lineHasText_ = true;
        text = text.sliced(length);
        if (!text.isEmpty()) {
            NewLine(left);
        }
    }
    return true;
}

qreal TextPrinter::Width(QStringView text) const {
    return metrics_.horizontalAdvance(text.toString());
}

// The length of the longest start of the text, ending between two characters as the reader
// sees them, whose width fits into the room left on the line.
qsizetype TextPrinter::FittingLength(QStringView text, qreal room) const {
    const QString whole = text.toString();
    if (metrics_.horizontalAdvance(whole) <= room) {
        return text.size();
    }
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, whole);
    for (qsizetype end = graphemes.toNextBoundary(); end > 0 && end < whole.size();
         end = graphemes.toNextBoundary()) {
        ends.push_back(end);
    }
    // The widths of the starts grow with their length: find the last one that fits.
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (metrics_.horizontalAdvance(whole.left(ends[middle])) <= room) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low == 0 ? 0 : ends[low - 1];
}

bool WriteReportRows(TextPrinter &device, const Report &report, const ReportTranslator &translate) {
    for (const ReportBlock &block : report) {
        std::vector<TextPrinter::Row> rows;
        for (const ReportRow &row : block.rows) {
            rows.push_back({row.indent, QString::fromStdString(RowLabel(row, translate)),
                            QString::fromStdString(Rendered(row.value, translate)),
                            QString::fromStdString(Rendered(row.unit, translate))});
        }
        if (!device.WriteTable(rows)) {
            return false;
        }
    }
    return true;
}

} // namespace gearmod
