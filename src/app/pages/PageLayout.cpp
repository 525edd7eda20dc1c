/*
 * Places the texts, symbols, fractions and lines of a page and builds, alongside them, the order
 * in which the texts are read aloud. A drawn text becomes a run in runs_, and the pieces of the
 * reading hold the run's index, so that a letter that is read can be traced back to its box on the
 * page. OpenLine decides where read text goes: the current table cell, the line begun by
 * BeginLine, or a line of its own. Callers therefore place things in reading order, while InGap
 * and After insert a symbol into a line that is already placed.
 */
#include "app/pages/PageLayout.h"

#include "app/look/WindowLook.h"

#include <QCoreApplication>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace gearmod {

Glyph Letter(const QString &text, int pixelSize, bool bold) {
    return {text, pixelSize, 0, bold};
}

// A positive lower moves the glyph down, since Place adds it to the baseline of the run.
Glyph Index(const QString &text, int pixelSize, int lower) {
    return {text, pixelSize, lower, false};
}

// An empty letter gives the index alone, still lowered, for a symbol whose letter is already part
// of the text.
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

const QString BlankText = QStringLiteral(" ");

// A blank has no run and a start of -1, so LineOf and Splice do not take it for a word of a drawn
// run.
ReadingPiece Blank() {
    return {BlankText, {}, -1};
}

// Both tests are needed: the "/" that Fraction reads between its parts has no runs either, but it
// is not a blank.
bool IsBlankPiece(const ReadingPiece &piece) {
    return piece.runs.isEmpty() && piece.text == BlankText;
}

// Appends pieces to a line: after a blank unless they are joined to what stands before, the
// line is empty or ends with a blank; a blank never follows a blank.
void AppendTo(ReadingLine &line, const ReadingLine &pieces, bool joined) {
    for (const ReadingPiece &piece : pieces) {
        if (IsBlankPiece(piece) && (line.isEmpty() || IsBlankPiece(line.last()))) {
            continue;
        }
        if (!joined && !line.isEmpty() && !IsBlankPiece(line.last()) && !IsBlankPiece(piece)) {
            line << Blank();
        }
        line << piece;
        // Only the first piece added may get a blank put before it. The later ones bring their own
        // blanks, so K and its index stay together as one word.
        joined = true;
    }
}

// An empty text counts as blank too, so an empty glyph makes no run.
bool IsBlank(const QString &text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

QFont GlyphFont(const Glyph &glyph) {
    return SansFont(glyph.pixelSize, glyph.bold);
}

// The ink of a run above and below the line's baseline, for setting a fraction's parts close
// to its bar whatever letters they hold.
std::pair<qreal, qreal> InkExtent(const GlyphRun &run) {
    // Both extents start at 0 and so are never negative. Ink reaching 8 above and 0 below its own
    // baseline, in a glyph lowered by 3, counts as 5 above and 3 below.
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
    // Only the plain space separates words. "a  bc" gives {0, 1} and {3, 2}.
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
    // The ascent comes from the whole-pixel QFontMetrics, the same one that Place subtracts to
    // find the top, so the baseline that was asked for comes back exactly.
    run.baseline = top + QFontMetrics(run.Font()).ascent();
    return run;
}

} // namespace

// Adds up the same rounded advances that move the pen in Place, so a symbol centred by this width
// ends where the pen does.
qreal RunWidth(const GlyphRun &run) {
    int width = 0;
    for (const Glyph &glyph : run) {
        width += GlyphAdvance(glyph);
    }
    return width;
}

// "ab   c d" gives {2, 3}. Of equally long gaps the first wins, and a text without blanks gives
// {-1, 0}. A translation of a line with a symbol must keep its gap the longest run of blanks.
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

// Measures the text before the letter at its natural spacing and knows nothing of columns. For a
// run set at columns the places come from Words.
qreal PageRun::X(int at) const {
    return box.left() + QFontMetricsF(Font()).horizontalAdvance(text.left(at));
}

// Gives each word its place by one of three ways: its column, the word before it, or the natural
// spacing of a run without columns. With columns 10 and 50 the text "a b  c" puts a at 10, b at 50
// and c at 50 plus the advance of "b  ".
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
        // The ink box is measured from the origin of the baseline, so it is moved to the word's
        // place and then widened outward to whole pixels.
        words.append({word, start, x,
                      metrics.tightBoundingRect(word).translated(x, run.baseline).toAlignedRect()});
        previousX = x;
        previousStart = start;
    }
    return words;
}

// The four bars lie inside the rectangle and overlap at its corners. As QRect::bottom() is the
// last row inside, a frame with top 8, height 25 and line width 2 has its bottom bar on rows 31
// and 32. The bars are no thicker than the rectangle, so a line one pixel high stays one pixel
// high.
QList<QRect> PageFrame::Edges() const {
    const QRect &r = rect;
    const int w = lineWidth;
    return {QRect(r.left(), r.top(), r.width(), std::min(w, r.height())),
            QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())),
            QRect(r.left(), r.top(), std::min(w, r.width()), r.height()),
            QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height())};
}

// Covers the frames and the lines made from them. The bars of fractions are kept apart in bars_.
QList<QRect> PageLayout::Lines() const {
    QList<QRect> lines;
    for (const PageFrame &frame : frames_) {
        lines << frame.Edges();
    }
    return lines;
}

PageRun PageLayout::Add(PageRun run) {
    // The index is set before the run is stored, so the stored run and the returned copy agree.
    // Reading pieces refer to runs by this index, so the order of runs_ must not change
    // afterwards.
    run.index = static_cast<int>(runs_.size());
    runs_.append(run);
    return run;
}

PageRun PageLayout::Text(const QString &text, int x, int y, int pixelSize, bool bold) {
    PageRun run = Add(MakeRun(text, pixelSize, bold, x, y));
    // Reading comes after Add because the pieces take the index that Add gives the run.
    Read(run);
    return run;
}

PageRun PageLayout::Text(const TextLine &line) {
    return Text(line, line.x);
}

// The given x replaces the line's own, for a line that starts where a measured run ends. Its y
// still comes from the line.
PageRun PageLayout::Text(const TextLine &line, int x) {
    return Text(Translated(line.text), x, line.y, 11, line.bold);
}

// Without a context the text is taken as it stands, as UTF-8.
QString PageLayout::Translated(const char *text) const {
    return context_ == nullptr ? QString::fromUtf8(text)
                               : QCoreApplication::translate(context_, text);
}

PageRun PageLayout::CentredText(const QString &text, int centreX, int y) {
    // The width is measured in the same 11-pixel regular face that MakeRun is given below; with
    // another face the text would stand off centre.
    const qreal width = QFontMetricsF(SansFont(11)).horizontalAdvance(text);
    PageRun run = Add(MakeRun(text, 11, false, centreX - width / 2, y));
    Read(run);
    return run;
}

PageRun PageLayout::AtColumns(const QString &text, const QList<int> &columns, int y) {
    PageRun run = MakeRun(text, 11, false, columns.value(0), y);
    // The columns must be set before Words is called, or the words would be placed by natural
    // spacing.
    run.columns = columns;
    const QList<PageWord> words = Words(run);
    if (!words.isEmpty()) {
        // The box made by MakeRun has the width of the text with its own blanks, so it is reset to
        // end with the last word. A first column at 118 and a last word at 312 that is 20 wide
        // give a width of 214.
        const PageWord &last = words.last();
        const qreal end =
            last.x + QFontMetricsF(run.Font()).horizontalAdvance(last.text) - run.box.left();
        run.box.setWidth(static_cast<int>(std::ceil(end)));
    }
    run = Add(run);
    Read(run);
    return run;
}

namespace {

// The height of a line of the 11-pixel text, for centring one line in a cell.
constexpr int CellLineHeight = 12;

// Centres the whole block of lines in the cell. A block higher than the cell starts above the
// cell's top.
int FirstLineTop(const QRect &cell, qsizetype lines) {
    const int height = static_cast<int>(lines) * PageLayout::CellLinePitch;
    return cell.top() + (cell.height() - height) / 2;
}

} // namespace

QList<PageRun> PageLayout::CellLines(const QRect &cell, const QStringList &lines, int x) {
    QList<PageRun> placed;
    int y = FirstLineTop(cell, lines.size());
    for (const QString &line : lines) {
        placed << Text(line, x, y);
        y += CellLinePitch;
    }
    return placed;
}

QList<PageRun> PageLayout::CellLines(const QRect &cell, const QStringList &lines,
                                     const QList<int> &columns) {
    QList<PageRun> placed;
    int y = FirstLineTop(cell, lines.size());
    for (const QString &line : lines) {
        placed << AtColumns(line, columns, y);
        y += CellLinePitch;
    }
    return placed;
}

void PageLayout::CentredLine(const QRect &cell, const QString &line) {
    // A cell with top 52 and height 20 puts the line's top at 52 + (20 - 12) / 2 = 56.
    CentredText(line, cell.center().x(), cell.top() + (cell.height() - CellLineHeight) / 2);
}

// Sets the glyphs from left to right and returns the indices of their runs, leaving in *pen the
// place after the last one. Nothing is read here, so that Run can add the symbol to the open line
// and InGap and After can insert it into an earlier one.
QList<int> PageLayout::Place(const GlyphRun &run, qreal x, int baseline, qreal *pen) {
    QList<int> placed;
    int at = static_cast<int>(std::lround(x));
    for (const Glyph &glyph : run) {
        // A blank glyph moves the pen but makes no run, so the result can be shorter than the
        // symbol. GlyphPieces skips blanks by the same test to keep glyphs and runs in step.
        if (!IsBlank(glyph.text)) {
            const QFont font = GlyphFont(glyph);
            placed << Add(MakeRun(glyph.text, glyph.pixelSize, glyph.bold, at,
                                  baseline + glyph.lower - QFontMetrics(font).ascent()))
                          .index;
        }
        at += GlyphAdvance(glyph);
    }
    *pen = at;
    return placed;
}

qreal PageLayout::Run(const GlyphRun &run, qreal x, int baseline, const QString &spoken) {
    qreal pen = 0;
    const QList<int> placed = Place(run, x, baseline, &pen);
    // A symbol is read only between BeginLine and EndLine; elsewhere it is drawn without being
    // read. It joins what stands before it with no blank, so a caller who wants one puts a blank
    // glyph in the run.
    if (inLine_) {
        AppendTo(OpenLine(), GlyphPieces(run, placed, spoken), true);
    }
    return pen;
}

qreal PageLayout::Fraction(const GlyphRun &numerator, const GlyphRun &denominator, qreal x,
                           int baseline, int letterSize) {
    const qreal numeratorWidth = RunWidth(numerator);
    const qreal denominatorWidth = RunWidth(denominator);
    const qreal overhang = 2;
    const qreal width = std::max(numeratorWidth, denominatorWidth) + 2 * overhang;
    // The bar is centred on the ink of an equals sign, so that it lines up with the "=" beside the
    // fraction. With the baseline at 100 and the ink's centre 4 above it, the bar takes rows 95
    // and 96.
    const QRectF equals =
        QFontMetricsF(SansFont(letterSize)).tightBoundingRect(QStringLiteral("="));
    const int barTop = static_cast<int>(std::lround(baseline + equals.center().y())) - 1;
    const int barBottom = barTop + 2;
    bars_.append(
        QRect(static_cast<int>(std::lround(x)), barTop, static_cast<int>(std::lround(width)), 2));

    // Rounding up for the numerator and down for the denominator keeps at least this clearance.
    // With the bar on rows 95 and 96, ink 3 below the numerator's baseline puts that baseline at
    // 95 - 2 - 3 = 90, and ink 9 above the denominator's puts it at 97 + 2 + 9 = 108.
    const qreal clearance = 2;
    const qreal numeratorBelow = InkExtent(numerator).second;
    const int numeratorBaseline = static_cast<int>(std::floor(barTop - clearance - numeratorBelow));
    Run(numerator, x + (width - numeratorWidth) / 2, numeratorBaseline);
    // Read between the two calls of Run, so the parts are heard as numerator, "/", denominator.
    // Changing the order of the calls would change what is heard.
    if (inLine_) {
        AppendTo(OpenLine(), {Blank(), {QStringLiteral("/"), {}, -1}, Blank()}, true);
    }

    const qreal denominatorAbove = InkExtent(denominator).first;
    const int denominatorBaseline =
        static_cast<int>(std::ceil(barBottom + clearance + denominatorAbove));
    Run(denominator, x + (width - denominatorWidth) / 2, denominatorBaseline);
    return x + width;
}

// Centres the symbol in the longest gap of the line, on the line's baseline. The gap's end is
// handed to Splice, so the symbol is read just before the first word after the gap. The line must
// have such a gap, wide enough for the symbol.
void PageLayout::InGap(const PageRun &line, const GlyphRun &symbol, const QString &spoken) {
    const auto [start, length] = LongestBlankRun(line.text);
    const qreal left = line.X(start);
    const qreal right = line.X(start + length);
    qreal pen = 0;
    const QList<int> placed =
        Place(symbol, (left + right - RunWidth(symbol)) / 2, line.baseline, &pen);
    Splice(line, start + length, false, symbol, placed, spoken);
}

// Starts the symbol where the first chars letters of the line end, and has it read as part of the
// word before it.
void PageLayout::After(const PageRun &line, int chars, const GlyphRun &symbol,
                       const QString &spoken) {
    qreal pen = 0;
    const QList<int> placed = Place(symbol, line.X(chars), line.baseline, &pen);
    Splice(line, chars, true, symbol, placed, spoken);
}

ReadingLine PageLayout::GlyphPieces(const GlyphRun &run, const QList<int> &runs,
                                    const QString &spoken) const {
    // A symbol with spoken text becomes a single piece over all its runs. Its letters do not match
    // the drawn ones, and the start of -1 tells LetterBox to use the box of the whole symbol.
    if (!spoken.isEmpty()) {
        return {{spoken, runs, -1}};
    }
    ReadingLine pieces;
    qsizetype next = 0;
    for (const Glyph &glyph : run) {
        if (IsBlank(glyph.text)) {
            pieces << Blank();
        } else if (next < runs.size()) {
            pieces << ReadingPiece{glyph.text, {runs.at(next++)}, 0};
        }
    }
    return pieces;
}

// Inside a cell everything goes into that cell, whether or not a line is begun. Elsewhere a part
// is opened if none is open, and a line is added unless BeginLine's line already exists. The
// reference points into a list, so it is to be used before anything else is added to the reading.
ReadingLine &PageLayout::OpenLine() {
    if (table_ >= 0 && cellRow_ >= 0) {
        PageTable &table = tables_[table_];
        return table.cells[cellRow_ * table.columns + cellColumn_];
    }
    if (!blockOpen_) {
        reading_.append(ReadingPart{});
        blockOpen_ = true;
    }
    QList<ReadingLine> &lines = reading_.last().lines;
    if (!inLine_ || !lineOpen_) {
        lines.append(ReadingLine{});
        lineOpen_ = inLine_;
    }
    return lines.last();
}

void PageLayout::Read(const PageRun &run) {
    if (table_ >= 0 && cellRow_ < 0) {
        return; // a table's run outside its cells: not read
    }
    AppendTo(OpenLine(), WordPieces(run, 0, static_cast<int>(run.text.size())), false);
}

namespace {

bool IsDigit(const QString &text, int at) {
    return at >= 0 && at < text.size() && text.at(at).isDigit();
}

// The three middle dots that stand between the ends of a range ("10···25").
const QString RangeDots = QStringLiteral("···");
// What a reader hears where the dots of a range stand.
//: Read aloud between the two ends of a range of numbers, "0.25 to 0.35".
const char *const RangeWord = QT_TRANSLATE_NOOP("gearmod::PageLayout", "to");

// Whether the character at `at` of a word (start .. end) is the decimal comma of a number: a
// comma between digits, and not one of a list of numbers such as "3,4,5".
bool IsDecimalComma(const QString &text, int at, int start, int end) {
    const auto isListComma = [&](int comma) {
        return comma >= start && comma < end && text.at(comma) == QLatin1Char(',') &&
               IsDigit(text, comma - 1) && IsDigit(text, comma + 1);
    };
    if (!isListComma(at)) {
        return false;
    }
    // Looks past the digits on either side for another comma of the same kind. In "3,4,5" the
    // first comma finds the second one and is not decimal; in "1,125" both searches reach the ends
    // of the word, so it is.
    int before = at - 1;
    while (before >= start && text.at(before).isDigit()) {
        --before;
    }
    int after = at + 1;
    while (after < end && text.at(after).isDigit()) {
        ++after;
    }
    return !isListComma(before) && !isListComma(after);
}

} // namespace

// A word as it is read: a number with a decimal comma ("1,125") with a decimal point, which
// speech reads as a decimal number rather than as thousands, and a range between two numbers
// ("0,25···0,35") as "0.25 to 0.35", "to" read where the dots stand. Each piece keeps its letters
// at the letters of the run that draw them.
ReadingLine SpokenWord(const QString &text, int start, int length, int run) {
    ReadingLine pieces;
    const int end = start + length;
    int from = start;
    QString spoken;
    // Ends the piece being collected. The decimal point replaces the comma one for one, so letter
    // n of the piece is still letter from + n of the run, which LetterBox relies on.
    const auto close = [&](int at) {
        if (!spoken.isEmpty()) {
            pieces << ReadingPiece{spoken, {run}, from};
        }
        spoken.clear();
        from = at;
    };
    for (int at = start; at < end;) {
        const QChar c = text.at(at);
        if (IsDecimalComma(text, at, start, end)) {
            spoken += QLatin1Char('.');
            ++at;
            continue;
        }
        // "0,25···0,35" gives "0.25" from letter 0, "to" from letter 4 and "0.35" from letter 7,
        // with blanks between. Dots without a digit on both sides stay in the word as they are.
        if (text.mid(at, RangeDots.size()) == RangeDots && IsDigit(text, at - 1) &&
            IsDigit(text, at + static_cast<int>(RangeDots.size()))) {
            close(at);
            pieces << Blank()
                   << ReadingPiece{QCoreApplication::translate("gearmod::PageLayout", RangeWord),
                                   {run},
                                   at}
                   << Blank();
            at += static_cast<int>(RangeDots.size());
            from = at;
            continue;
        }
        spoken += c;
        ++at;
    }
    close(end);
    return pieces;
}

ReadingLine PageLayout::WordPieces(const PageRun &run, int from, int to) const {
    ReadingLine pieces;
    for (const auto &[start, length] : WordSpans(run.text)) {
        // Only words that lie wholly between from and to are taken. However wide the gap between
        // two words, a single blank is read.
        if (start >= from && start + length <= to) {
            if (!pieces.isEmpty()) {
                pieces << Blank();
            }
            pieces << SpokenWord(run.text, start, length, run.index);
        }
    }
    return pieces;
}

// No line is made until something is read, so a begun line that stays empty leaves nothing in the
// reading.
void PageLayout::BeginLine() {
    inLine_ = true;
    lineOpen_ = false;
}

// Calling this with no line begun changes nothing, so a caller may end every line alike.
void PageLayout::EndLine() {
    inLine_ = false;
    lineOpen_ = false;
}

// The table takes its place in the reading order here, as a part that refers to it by index. The
// count of rows includes the heading row. Until InCell names a cell, text is drawn but not read.
void PageLayout::BeginTable(const QString &name, int rows, int columns, bool rowHeaders) {
    PageTable table;
    table.name = name;
    table.rows = rows;
    table.columns = columns;
    table.rowHeaders = rowHeaders;
    table.cells.resize(static_cast<qsizetype>(rows) * columns);
    table_ = static_cast<int>(tables_.size());
    tables_.append(table);
    ReadingPart part;
    part.table = table_;
    reading_.append(part);
    blockOpen_ = false;
    cellRow_ = cellColumn_ = -1;
}

// Row and column count from 0 and must lie inside the table. A row of -1 leaves the cells, so that
// text drawn next can be read by ReadInCell or not at all.
void PageLayout::InCell(int row, int column) {
    cellRow_ = row;
    cellColumn_ = column;
}

// Lets one drawn run fill several cells, whatever InCell has set; a table must be open. In "Rank 1
// Rank 2" the letters from 10 with length 6 give the second cell "Rank 2".
void PageLayout::ReadInCell(int row, int column, const PageRun &run, int from, int length) {
    PageTable &table = tables_[table_];
    AppendTo(table.cells[row * table.columns + column], WordPieces(run, from, from + length),
             false);
}

void PageLayout::ReadWordsInRow(int row, int firstColumn, const PageRun &run) {
    int column = firstColumn;
    // Each word gets a cell of its own: "1,0 1,25 1,5 1,75" from column 1 fills columns 1 to 4.
    // The row needs as many columns from firstColumn on as the run has words.
    for (const auto &[start, length] : WordSpans(run.text)) {
        ReadInCell(row, column++, run, start, length);
    }
}

void PageLayout::EndTable() {
    table_ = cellRow_ = cellColumn_ = -1;
    // Text after the table then opens a new part and is read after it.
    blockOpen_ = false;
}

// Finds the first line or cell that holds a word of the run. A symbol with spoken text does not
// match, as its start is -1. The result is nullptr for a run that was drawn but not read, and
// Splice then leaves the reading alone.
ReadingLine *PageLayout::LineOf(int run) {
    const auto holds = [run](const ReadingLine &line) {
        return std::any_of(line.begin(), line.end(), [run](const ReadingPiece &piece) {
            return piece.from >= 0 && piece.runs == QList<int>{run};
        });
    };
    for (ReadingPart &part : reading_) {
        for (ReadingLine &line : part.lines) {
            if (holds(line)) {
                return &line;
            }
        }
    }
    for (PageTable &table : tables_) {
        for (ReadingLine &cell : table.cells) {
            if (holds(cell)) {
                return &cell;
            }
        }
    }
    return nullptr;
}

// The symbol goes before the first word of the line's run that begins at or after `at`, a
// blank on either side (none before punctuation); or, joined, right after the last word that
// begins before `at`.
void PageLayout::Splice(const PageRun &line, int at, bool joined, const GlyphRun &symbol,
                        const QList<int> &runs, const QString &spoken) {
    ReadingLine *target = LineOf(line.index);
    if (target == nullptr) {
        return;
    }
    const ReadingLine pieces = GlyphPieces(symbol, runs, spoken);
    const auto isWord = [&line](const ReadingPiece &piece) {
        return piece.from >= 0 && piece.runs == QList<int>{line.index};
    };
    qsizetype before = -1; // the last word of the run before `at`
    qsizetype after = -1;  // its first word from `at` on
    for (qsizetype i = 0; i < target->size(); ++i) {
        if (!isWord(target->at(i))) {
            continue;
        }
        if (target->at(i).from < at) {
            before = i;
        } else if (after < 0) {
            after = i;
        }
    }
    if (joined || after < 0) {
        // With no word before `at`, before is -1 and the symbol goes to the front. After "ratio b"
        // with 7 letters, a joined index "w" gives "ratio bw". What follows is joined on with the
        // blanks it already has.
        ReadingLine spliced = target->mid(0, before + 1);
        AppendTo(spliced, pieces, joined);
        AppendTo(spliced, target->mid(before + 1), true);
        *target = spliced;
        return;
    }
    // For "ratio    , scheme" the word after the gap is ",", so the reading becomes "ratio ψd1,
    // scheme" with no blank before the comma. Before an ordinary word a blank is added.
    ReadingLine spliced = target->mid(0, after);
    AppendTo(spliced, pieces, false);
    // There is a first letter to look at, because SpokenWord leaves out empty pieces.
    const QChar next = target->at(after).text.front();
    if (!QStringLiteral(",.;:)").contains(next)) {
        spliced << Blank();
    }
    AppendTo(spliced, target->mid(after), true);
    *target = spliced;
}

QString TextOf(const ReadingLine &line) {
    QString text;
    for (const ReadingPiece &piece : line) {
        // Blanks are pieces of their own, so the texts are joined with nothing between them.
        text += piece.text;
    }
    return text;
}

QString ReadingPart::Text() const {
    QStringList texts;
    for (const ReadingLine &line : lines) {
        texts << TextOf(line);
    }
    return texts.join(QLatin1Char('\n'));
}

QString PageLayout::ReadingText() const {
    QStringList texts;
    for (const ReadingPart &part : reading_) {
        if (part.table < 0) {
            texts << part.Text();
            continue;
        }
        const PageTable &table = tables_.at(part.table);
        // Each row becomes one line with tabs between its cells. An empty cell still adds its
        // place, so the columns stay in step.
        for (int row = 0; row < table.rows; ++row) {
            QStringList cells;
            for (int column = 0; column < table.columns; ++column) {
                cells << TextOf(table.Cell(row, column));
            }
            texts << cells.join(QLatin1Char('\t'));
        }
    }
    return texts.join(QLatin1Char('\n'));
}

QRect PageLayout::LetterBox(const ReadingPiece &piece, int at) const {
    if (piece.runs.isEmpty()) {
        return {};
    }
    // Each letter of such a piece gets the box around all its runs, since what is spoken has no
    // letter-by-letter match on the page.
    if (piece.from < 0 || piece.runs.size() > 1) {
        QRect box;
        for (const int run : piece.runs) {
            box = box.united(runs_.at(run).box);
        }
        return box;
    }
    const PageRun &run = runs_.at(piece.runs.first());
    const int letter = piece.from + at;
    if (at < 0 || letter >= run.text.size()) {
        return {};
    }
    const QFontMetricsF metrics(run.Font());
    qreal left = run.X(letter);
    // X assumes natural spacing, so in a run set at columns the letter is measured from the start
    // of its own word instead.
    if (!run.columns.isEmpty()) {
        for (const PageWord &word : Words(run)) {
            if (word.from <= letter && letter < word.from + word.text.size()) {
                left = word.x + metrics.horizontalAdvance(word.text.left(letter - word.from));
            }
        }
    }
    const qreal right = left + metrics.horizontalAdvance(run.text.at(letter));
    // The box is widened outward to whole pixels: from 20.4 to 26.6 it starts at 20 and is 7 wide.
    // A letter without any advance still gets a width of 1.
    const int x = static_cast<int>(std::floor(left));
    return {x, run.box.top(), std::max(1, static_cast<int>(std::ceil(right)) - x),
            run.box.height()};
}

QRect PageLayout::PieceBox(const ReadingPiece &piece) const {
    QRect box;
    for (int at = 0; at < piece.text.size(); ++at) {
        // A letter without a place gives a null box, which united ignores.
        box = box.united(LetterBox(piece, at));
    }
    return box;
}

void PageLayout::Frame(const QRect &rect, int lineWidth) {
    frames_.append({rect, lineWidth});
}

// The end point is not covered: a line from x 10 to 362 fills pixels 10 to 361, the same as a
// frame 352 wide at 10. Unless both y are equal the line is vertical at x1 and x2 is ignored. The
// first point must be the left or upper one.
void PageLayout::Line(int x1, int y1, int x2, int y2) {
    if (y1 == y2) {
        Frame(QRect(x1, y1, x2 - x1, 1), 1);
    } else {
        Frame(QRect(x1, y1, 1, y2 - y1), 1);
    }
}

} // namespace gearmod
