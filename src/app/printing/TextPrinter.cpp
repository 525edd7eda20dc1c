#include "app/printing/TextPrinter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <utility>
#include <vector>

namespace gearmod {

TextPrinter::TextPrinter(QPainter &painter, std::function<bool()> startPage)
    : painter_(painter), startPage_(std::move(startPage)),
      metrics_(painter.font(), painter.device()),
      page_(painter.device()->width(), painter.device()->height()),
      tabWidth_(8 * metrics_.averageCharWidth()) {}

bool TextPrinter::WriteLine(QStringView text) {
    return Write(text) && Write(u"\n");
}

bool TextPrinter::Write(QStringView text) {
    while (!failed_ && !text.isEmpty()) {
        qsizetype run = 0;
        while (run < text.size() && text[run] != u'\t' && text[run] != u'\n' &&
               text[run] != u'\r') {
            ++run;
        }
        if (run > 0 && !WriteText(text.first(run))) {
            return false;
        }
        if (run < text.size()) {
            if (text[run] == u'\t') {
                Tab();
            } else if (text[run] == u'\n') {
                NewLine();
            }
            ++run;
        }
        text = text.sliced(run);
    }
    return !failed_;
}

void TextPrinter::NewLine() {
    y_ += lineHasText_ ? metrics_.lineSpacing() : metrics_.height();
    x_ = 0;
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

bool TextPrinter::WriteText(QStringView text) {
    while (!text.isEmpty()) {
        if (!MakeRoomForLine()) {
            return false;
        }
        qsizetype length = FittingLength(text, page_.width() - x_);
        if (length == 0 && x_ > 0) {
            NewLine();
            continue;
        }
        if (length == 0) {
            // Not even one character fits on an empty line: print it anyway rather than loop.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            length = graphemes.toNextBoundary();
        }
        const QStringView part = text.first(length);
        painter_.drawText(QPointF(x_, y_ + metrics_.ascent()), part.toString());
        x_ += metrics_.horizontalAdvance(part.toString());
        lineHasText_ = true;
        text = text.sliced(length);
        if (!text.isEmpty()) {
            NewLine();
        }
    }
    return true;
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

} // namespace gearmod
