#include "app/pages/PageLayout.h"

#include "app/look/WindowLook.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace gearmod {

Glyph Letter(const QString &text, int pixelSize, bool bold) {
    return {text, pixelSize, 0, bold};
}

Glyph Index(const QString &text, int pixelSize, int lower) {
    return {text, pixelSize, lower, false};
}

GlyphRun TextSymbol(const QString &letter, const QString &index) {
    constexpr int TextLetter = 13;
    constexpr int TextIndex = 9;
    constexpr int TextIndexLower = 3;
    GlyphRun symbol;
    if (!letter.isEmpty()) {
        symbol.push_back(Letter(letter, TextLetter));
    }
    symbol.push_back(Index(index, TextIndex, TextIndexLower));
    return symbol;
}

namespace {

bool IsBlank(const QString &text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

QFont GlyphFont(const Glyph &glyph) {
    return SansFont(glyph.pixelSize, glyph.bold);
}

// The ink of a run above and below the line's baseline, for setting a fraction's parts close
// to its bar whatever letters they hold.
std::pair<qreal, qreal> InkExtent(const GlyphRun &run) {
    qreal above = 0;
    qreal below = 0;
    for (const Glyph &glyph : run) {
        if (IsBlank(glyph.text)) {
            continue;
        }
        const QRectF ink = QFontMetricsF(GlyphFont(glyph)).tightBoundingRect(glyph.text);
        above = std::max(above, -ink.top() - glyph.lower);
        below = std::max(below, ink.bottom() + glyph.lower);
    }
    return {above, below};
}

// The pen moves in whole pixels, each glyph by its advance rounded up, so that the pieces of a
// symbol keep their spacing wherever the symbol is set (rounding each place on its own would
// let a subscript touch its letter at some positions).
int GlyphAdvance(const Glyph &glyph) {
    return static_cast<int>(
        std::ceil(QFontMetricsF(GlyphFont(glyph)).horizontalAdvance(glyph.text)));
}

// The words of a text: the index and length of each run of characters between blanks.
QList<std::pair<int, int>> WordSpans(const QString &text) {
    QList<std::pair<int, int>> spans;
    for (int i = 0; i < text.size();) {
        if (text.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && text.at(end) != QLatin1Char(' ')) {
            ++end;
        }
        spans.append({i, end - i});
        i = end;
    }
    return spans;
}

// The line box of a run whose text starts at x with its line's top at y.
PageRun MakeRun(const QString &text, int pixelSize, bool bold, qreal x, int top) {
    PageRun run;
    run.text = text;
    run.pixelSize = pixelSize;
    run.bold = bold;
    const QFontMetricsF metrics(run.Font());
    run.box = QRect(static_cast<int>(std::lround(x)), top,
                    static_cast<int>(std::ceil(metrics.horizontalAdvance(text))),
                    static_cast<int>(std::ceil(metrics.height())));
    run.baseline = top + QFontMetrics(run.Font()).ascent();
    return run;
}

} // namespace

qreal RunWidth(const GlyphRun &run) {
    int width = 0;
    for (const Glyph &glyph : run) {
        width += GlyphAdvance(glyph);
    }
    return width;
}

std::pair<int, int> LongestBlankRun(const QString &text) {
    std::pair<int, int> longest{-1, 0};
    for (int i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && text.at(end) == QLatin1Char(' ')) {
            ++end;
        }
        if (end - i > longest.second) {
            longest = {i, end - i};
        }
        i = end;
    }
    return longest;
}

QFont PageRun::Font() const {
    return SansFont(pixelSize, bold);
}

qreal PageRun::X(int at) const {
    return box.left() + QFontMetricsF(Font()).horizontalAdvance(text.left(at));
}

QList<PageWord> Words(const PageRun &run) {
    const QFontMetricsF metrics(run.Font());
    QList<PageWord> words;
    qreal previousX = 0;
    int previousStart = 0;
    for (const auto &[start, length] : WordSpans(run.text)) {
        const int index = static_cast<int>(words.size());
        qreal x = 0;
        if (index < run.columns.size()) {
            x = run.columns.at(index);
        } else if (index > 0 && !run.columns.isEmpty()) {
            // A word past the last column follows the one before it as its blanks say.
            x = previousX +
                metrics.horizontalAdvance(run.text.mid(previousStart, start - previousStart));
        } else {
            x = run.X(start);
        }
        const QString word = run.text.mid(start, length);
        words.append(
            {word, x, metrics.tightBoundingRect(word).translated(x, run.baseline).toAlignedRect()});
        previousX = x;
        previousStart = start;
    }
    return words;
}

QList<QRect> PageFrame::Edges() const {
    const QRect &r = rect;
    const int w = lineWidth;
    return {QRect(r.left(), r.top(), r.width(), std::min(w, r.height())),
            QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())),
            QRect(r.left(), r.top(), std::min(w, r.width()), r.height()),
            QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height())};
}

QList<QRect> PageLayout::Lines() const {
    QList<QRect> lines;
    for (const PageFrame &frame : frames_) {
        lines << frame.Edges();
    }
    return lines;
}

QString PageLayout::ReadingText() const {
    QStringList texts;
    for (const PageRun &run : runs_) {
        texts << run.text;
    }
    return texts.join(QLatin1Char('\n'));
}

PageRun PageLayout::Add(PageRun run) {
    runs_.append(run);
    return run;
}

PageRun PageLayout::Text(const QString &text, int x, int y, int pixelSize, bool bold) {
    return Add(MakeRun(text, pixelSize, bold, x, y));
}

PageRun PageLayout::Text(const TextLine &line) {
    return Text(line, line.x);
}

PageRun PageLayout::Text(const TextLine &line, int x) {
    return Text(QString::fromUtf8(line.text), x, line.y, 11, line.bold);
}

PageRun PageLayout::CentredText(const QString &text, int centreX, int y) {
    const qreal width = QFontMetricsF(SansFont(11)).horizontalAdvance(text);
    return Add(MakeRun(text, 11, false, centreX - width / 2, y));
}

PageRun PageLayout::AtColumns(const QString &text, const QList<int> &columns, int y) {
    PageRun run = MakeRun(text, 11, false, columns.value(0), y);
    run.columns = columns;
    const QList<PageWord> words = Words(run);
    if (!words.isEmpty()) {
        const PageWord &last = words.last();
        const qreal end =
            last.x + QFontMetricsF(run.Font()).horizontalAdvance(last.text) - run.box.left();
        run.box.setWidth(static_cast<int>(std::ceil(end)));
    }
    return Add(run);
}

namespace {

// The height of a line of the 11-pixel text, for centring one line in a cell.
constexpr int CellLineHeight = 12;

int FirstLineTop(const QRect &cell, qsizetype lines) {
    const int height = static_cast<int>(lines) * PageLayout::CellLinePitch;
    return cell.top() + (cell.height() - height) / 2;
}

} // namespace

void PageLayout::CellLines(const QRect &cell, const QStringList &lines, int x) {
    int y = FirstLineTop(cell, lines.size());
    for (const QString &line : lines) {
        Text(line, x, y);
        y += CellLinePitch;
    }
}

void PageLayout::CellLines(const QRect &cell, const QStringList &lines, const QList<int> &columns) {
    int y = FirstLineTop(cell, lines.size());
    for (const QString &line : lines) {
        AtColumns(line, columns, y);
        y += CellLinePitch;
    }
}

void PageLayout::CentredLine(const QRect &cell, const QString &line) {
    CentredText(line, cell.center().x(), cell.top() + (cell.height() - CellLineHeight) / 2);
}

qreal PageLayout::Run(const GlyphRun &run, qreal x, int baseline) {
    int pen = static_cast<int>(std::lround(x));
    for (const Glyph &glyph : run) {
        if (!IsBlank(glyph.text)) {
            const QFont font = GlyphFont(glyph);
            Add(MakeRun(glyph.text, glyph.pixelSize, glyph.bold, pen,
                        baseline + glyph.lower - QFontMetrics(font).ascent()));
        }
        pen += GlyphAdvance(glyph);
    }
    return pen;
}

qreal PageLayout::Fraction(const GlyphRun &numerator, const GlyphRun &denominator, qreal x,
                           int baseline, int letterSize) {
    const qreal numeratorWidth = RunWidth(numerator);
    const qreal denominatorWidth = RunWidth(denominator);
    const qreal overhang = 2;
    const qreal width = std::max(numeratorWidth, denominatorWidth) + 2 * overhang;
    const QRectF equals =
        QFontMetricsF(SansFont(letterSize)).tightBoundingRect(QStringLiteral("="));
    const int barTop = static_cast<int>(std::lround(baseline + equals.center().y())) - 1;
    const int barBottom = barTop + 2;
    bars_.append(
        QRect(static_cast<int>(std::lround(x)), barTop, static_cast<int>(std::lround(width)), 2));

    const qreal clearance = 2;
    const qreal numeratorBelow = InkExtent(numerator).second;
    const int numeratorBaseline = static_cast<int>(std::floor(barTop - clearance - numeratorBelow));
    Run(numerator, x + (width - numeratorWidth) / 2, numeratorBaseline);

    const qreal denominatorAbove = InkExtent(denominator).first;
    const int denominatorBaseline =
        static_cast<int>(std::ceil(barBottom + clearance + denominatorAbove));
    Run(denominator, x + (width - denominatorWidth) / 2, denominatorBaseline);
    return x + width;
}

void PageLayout::InGap(const PageRun &line, const GlyphRun &symbol) {
    const auto [start, length] = LongestBlankRun(line.text);
    const qreal left = line.X(start);
    const qreal right = line.X(start + length);
    Run(symbol, (left + right - RunWidth(symbol)) / 2, line.baseline);
}

void PageLayout::After(const PageRun &line, int chars, const GlyphRun &symbol) {
    Run(symbol, line.X(chars), line.baseline);
}

void PageLayout::Frame(const QRect &rect, int lineWidth) {
    frames_.append({rect, lineWidth});
}

void PageLayout::Line(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        Frame(QRect(x1, y1, x2 - x1, 1), 1);
    } else {
        Frame(QRect(x1, y1, 1, y2 - y1), 1);
    }
}

} // namespace gearmod
