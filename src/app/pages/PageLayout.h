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

// A line of text of a page at its place, as the pages list them; y is the top of the line.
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
    const QList<PageRun> &Runs() const { return runs_; }
    const QList<PageFrame> &Frames() const { return frames_; }
    // The fraction bars: bars 2 pixels high.
    const QList<QRect> &Bars() const { return bars_; }
    // Every painted line: the edges of the frames.
    QList<QRect> Lines() const;
    // The texts of the runs in reading order, one a line, blanks and all.
    QString ReadingText() const;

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
    void CellLines(const QRect &cell, const QStringList &lines, int x);
    // The same, each word of a line at its column.
    void CellLines(const QRect &cell, const QStringList &lines, const QList<int> &columns);
    // One line centred in a cell.
    void CentredLine(const QRect &cell, const QString &line);

    // Places a run of glyphs from x on the baseline; returns the pen position after it.
    qreal Run(const GlyphRun &run, qreal x, int baseline);
    // Places a fraction at x: the numerator centred over a bar 2 pixels high, the
    // denominator centred under it. The bar lies at the height of the middle of an "=" of the
    // line's letters, so that the fraction sits on the formula's axis. Returns the pen position
    // after the bar.
    qreal Fraction(const GlyphRun &numerator, const GlyphRun &denominator, qreal x, int baseline,
                   int letterSize);
    // Sets a symbol into the gap that a line of text leaves for it (its longest run of blanks),
    // centred in the gap and on the line's baseline.
    void InGap(const PageRun &line, const GlyphRun &symbol);
    // Sets a symbol on the line's baseline right after the first `chars` characters of its text.
    void After(const PageRun &line, int chars, const GlyphRun &symbol);

    // An outline of the given line width.
    void Frame(const QRect &rect, int lineWidth);
    // A 1-pixel line from (x1, y1) to (x2, y2) exclusive of the end, horizontal or vertical.
    void Line(int x1, int y1, int x2, int y2);

private:
    PageRun Add(PageRun run);

    QList<PageRun> runs_;
    QList<PageFrame> frames_;
    QList<QRect> bars_;
};

} // namespace gearmod
