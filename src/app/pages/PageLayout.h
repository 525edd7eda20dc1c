#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace gearmod {

// The module table and the help windows are static pages: runs of text, outlines and fraction
// bars at fixed places, in the text colour, painted by one widget (StaticPage) from the page's
// layout. The helpers here compose that layout, so that each window's source reads as a table
// of what stands where.

// One piece of a formula or a symbol: its text, its letter height in pixels and how far its
// baseline lies below the baseline of the line (a subscript is smaller and lowered). A piece of
// blanks only is spacing: it advances the pen and places no text.
struct Glyph {
    QString text;
    int pixelSize = 11;
    int lower = 0;
    bool bold = false;
};
using GlyphRun = std::vector<Glyph>;

// A letter set on the line.
Glyph Letter(const QString &text, int pixelSize, bool bold = false);
// A subscript: a smaller letter set lower.
Glyph Index(const QString &text, int pixelSize, int lower);
// A symbol as it stands inside a line of the 11-pixel text: its letter 13 pixels high, its
// subscript 9 pixels high and 3 lower. Without a letter it is the subscript alone, set into the
// gap a line leaves after its own letter.
GlyphRun TextSymbol(const QString &letter, const QString &index);

// The width of a run as the pen advances over it.
qreal RunWidth(const GlyphRun &run);

// The longest run of blanks of a text (its first index and length); such a run is the gap that
// a line of text leaves for a symbol.
std::pair<int, int> LongestBlankRun(const QString &text);

// One run of text as it is placed on a page.
struct PageRun {
    int index = -1; // its place among the page's runs
    QString text;
    int pixelSize = 11;
    bool bold = false;
    // The run's line box: the left edge of its text, the top of its line, the advance of its
    // text and the height of the line.
    QRect box;
    int baseline = 0;
    // Where each word of the text begins when the words stand at the columns of a table rather
    // than where the text's own blanks would put them; empty when the blanks space the words.
    QList<int> columns;

    QFont Font() const;
    // Where the character at index `at` of the text begins.
    qreal X(int at) const;
};

// A word of a run (its text between blanks) as it is drawn: where the pen starts it and its
// ink, in the page's coordinates.
struct PageWord {
    QString text;
    int from = 0; // where it begins in the run's text
    qreal x = 0;
    QRect ink;
};
QList<PageWord> Words(const PageRun &run);

// A rectangle outline of the given line width, drawn inside its rectangle. Only its lines
// are painted, never its interior, so that whatever lies inside stays visible; a rectangle no
// thicker than the line width is a solid line.
struct PageFrame {
    QRect rect;
    int lineWidth = 1;
    // The painted lines.
    QList<QRect> Edges() const;
};

// What a screen reader reads of a page, apart from where it is drawn: its parts in reading
// order, each a block of lines of text or a table. A line reads as one reads the page: its
// words with one blank between them, the symbols set into its gaps in their places and spelt
// in line ("ψm", "KHbeta"), a formula as a line of text ("ψm = b / mn"). Each piece of a line
// knows the runs that draw it, so that a reader finds where each of its letters stands.
struct ReadingPiece {
    QString text;
    QList<int> runs; // the runs that draw it (their indices); none: a blank between words
    // With one run: where the piece's letters begin in the run's text, letter for letter; -1:
    // the piece stands for its runs as a whole (a symbol spelt otherwise than it is drawn).
    int from = -1;
};
using ReadingLine = QList<ReadingPiece>;
QString TextOf(const ReadingLine &line);
// The pieces that read the word of a run's text at start .. start + length: the letters as
// drawn, but a number's decimal comma read as a point ("1,125" reads "1.125", not as thousands)
// and the dots of a range as a word ("0,25···0,35" reads "0.25 to 0.35").
ReadingLine SpokenWord(const QString &text, int start, int length, int run);

// A table of a page as it is read: its cells row by row, the row of column headers first;
// with row headers, the first cell of every other row heads that row.
struct PageTable {
    QString name;
    int rows = 0;
    int columns = 0;
    bool rowHeaders = false;
    QList<ReadingLine> cells; // rows * columns, row by row
    const ReadingLine &Cell(int row, int column) const { return cells.at(row * columns + column); }
};

// One part of a page as it is read: a block of lines, or a table.
struct ReadingPart {
    QList<ReadingLine> lines; // the lines of a block
    int table = -1;           // a table: its index among the page's tables
    QString Text() const;     // a block's lines, one a line
};

// A line of text of a page at its place, as the pages list them; y is the top of the line. Its
// text is the English, marked for translation in the context of the page's window class
// (QT_TRANSLATE_NOOP), and translated where the page is laid out.
struct TextLine {
    const char *text;
    int x;
    int y;
    bool bold = false;
};

// What a static page shows: its runs of text in reading order, its frames and lines, and its
// fraction bars, each at its place in the page's (the window's client) coordinates.
class PageLayout {
public:
    // A page whose listed lines (TextLine) are translated in the given context, the class name
    // of the page's window; without one they stand as written.
    explicit PageLayout(const char *context = nullptr) : context_(context) {}

    // A text of the page's own tables in the page's language.
    QString Translated(const char *text) const;

    const QList<PageRun> &Runs() const { return runs_; }
    const QList<PageFrame> &Frames() const { return frames_; }
    // The fraction bars: bars 2 pixels high.
    const QList<QRect> &Bars() const { return bars_; }
    // Every painted line: the edges of the frames.
    QList<QRect> Lines() const;

    // What a reader reads, in reading order (see ReadingPiece).
    const QList<ReadingPart> &Reading() const { return reading_; }
    const QList<PageTable> &Tables() const { return tables_; }
    // The page as it is read: each line of text a line; a table one row a line, its cells
    // between tabs.
    QString ReadingText() const;
    // Where a letter of a piece is drawn, in the page's coordinates; empty for a blank between
    // words. A piece drawn otherwise than spelt is drawn by all its runs together.
    QRect LetterBox(const ReadingPiece &piece, int at) const;
    // Where a piece is drawn: the boxes of all its letters.
    QRect PieceBox(const ReadingPiece &piece) const;

    // How the runs added next are read. Every run of text is read as a line of its own, in the
    // order the runs are added; a symbol or a formula (Run, Fraction) only where it is placed
    // into a line. Between BeginLine and EndLine everything added reads as one line: a symbol
    // and the heading after it, a note and its text, a formula.
    void BeginLine();
    void EndLine();
    // Between BeginTable and EndTable the runs are read only as cells of the table: those added
    // after InCell in that cell, word after word, and parts of runs that ReadInCell puts in
    // one. A new block of lines begins after the table.
    void BeginTable(const QString &name, int rows, int columns, bool rowHeaders);
    void InCell(int row, int column);
    void ReadInCell(int row, int column, const PageRun &run, int from, int length);
    // The words of a run, one a cell, along a row from the given column.
    void ReadWordsInRow(int row, int firstColumn, const PageRun &run);
    void EndTable();

    // A one-line run of text starting at (x, y); y is the top of the line.
    PageRun Text(const QString &text, int x, int y, int pixelSize = 11, bool bold = false);
    PageRun Text(const TextLine &line);
    PageRun Text(const TextLine &line, int x);
    // The same, centred on centreX.
    PageRun CentredText(const QString &text, int centreX, int y);
    // A line of a table whose words stand at the given columns, one word a column; the text
    // keeps its blanks.
    PageRun AtColumns(const QString &text, const QList<int> &columns, int y);

    // The pitch of the lines of a cell.
    static constexpr int CellLinePitch = 13;
    // The lines of a cell, left-aligned at x and centred as a block on the cell's height.
    QList<PageRun> CellLines(const QRect &cell, const QStringList &lines, int x);
    // The same, each word of a line at its column.
    QList<PageRun> CellLines(const QRect &cell, const QStringList &lines,
                             const QList<int> &columns);
    // One line centred in a cell.
    void CentredLine(const QRect &cell, const QString &line);

    // Places a run of glyphs from x on the baseline; returns the pen position after it. In a
    // line (BeginLine) it reads as its letters, or as `spoken` where that is given.
    qreal Run(const GlyphRun &run, qreal x, int baseline, const QString &spoken = {});
    // Places a fraction at x: the numerator centred over a bar 2 pixels high, the
    // denominator centred under it. The bar lies at the height of the middle of an "=" of the
    // line's letters, so that the fraction sits on the formula's axis. Returns the pen position
    // after the bar. In a line it reads "numerator / denominator".
    qreal Fraction(const GlyphRun &numerator, const GlyphRun &denominator, qreal x, int baseline,
                   int letterSize);
    // Sets a symbol into the gap that a line of text leaves for it (its longest run of blanks),
    // centred in the gap and on the line's baseline. The line then reads with the symbol in
    // the gap: its letters, or `spoken` where that is given.
    void InGap(const PageRun &line, const GlyphRun &symbol, const QString &spoken = {});
    // Sets a symbol on the line's baseline right after the first `chars` characters of its text;
    // the line reads with the symbol joined to the word there.
    void After(const PageRun &line, int chars, const GlyphRun &symbol, const QString &spoken = {});

    // An outline of the given line width.
    void Frame(const QRect &rect, int lineWidth);
    // A 1-pixel line from (x1, y1) to (x2, y2) exclusive of the end, horizontal or vertical.
    void Line(int x1, int y1, int x2, int y2);

private:
    PageRun Add(PageRun run);
    // Places the glyphs of a run without reading them: the indices of the runs they make.
    QList<int> Place(const GlyphRun &run, qreal x, int baseline, qreal *pen);
    // The pieces that read a run of glyphs: its letters, joined, or the spoken text.
    ReadingLine GlyphPieces(const GlyphRun &run, const QList<int> &runs,
                            const QString &spoken) const;
    // Reads a run of text where runs now go (see BeginLine, BeginTable).
    void Read(const PageRun &run);
    // The line the next run's reading goes to: the cell chosen, the open line, or a new line of
    // the block.
    ReadingLine &OpenLine();
    // The words of a run that lie within from .. to, with blanks between them.
    ReadingLine WordPieces(const PageRun &run, int from, int to) const;
    ReadingLine *LineOf(int run);
    void Splice(const PageRun &line, int at, bool joined, const GlyphRun &symbol,
                const QList<int> &runs, const QString &spoken);

    const char *context_;
    QList<PageRun> runs_;
    QList<PageFrame> frames_;
    QList<QRect> bars_;
    QList<ReadingPart> reading_;
    QList<PageTable> tables_;
    bool lineOpen_ = false;  // between BeginLine and EndLine, and the line has begun
    bool inLine_ = false;    // between BeginLine and EndLine
    bool blockOpen_ = false; // the last part is a block that takes more lines
    int table_ = -1;         // the open table
    int cellRow_ = -1;       // and its cell that InCell chose
    int cellColumn_ = -1;
};

} // namespace gearmod
