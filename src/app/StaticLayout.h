#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QLabel;

// The module table and the help windows are static pages composed of small labels, black
// outlines and fraction bars at fixed places. These helpers place them so that each window's
// source reads as a table of what stands where.

// The program's sans face at a pixel size (Liberation Sans, or DejaVu Sans where it is missing).
QFont StaticFont(int pixelSize, bool bold = false);

// Gives a window the system's button-face colour as its background, as every window of the
// program has.
void UseButtonFace(QWidget *window);

// One piece of a formula or a symbol: its text, its letter height in pixels and how far its
// baseline lies below the baseline of the line (a subscript is smaller and lowered). A piece of
// blanks only is spacing: it advances the pen and places no label.
struct Glyph {
    QString text;
    int pixelSize = 11;
    int lower = 0;
    bool bold = false;
};
using GlyphRun = std::vector<Glyph>;

// The width of a run as the pen advances over it.
qreal RunWidth(const GlyphRun &run);

// Places a run of glyphs from x on the baseline; returns the pen position after it.
qreal PlaceRun(QWidget *parent, const GlyphRun &run, qreal x, int baseline);

// Places a fraction at x: the numerator centred over a black bar 2 pixels high, the denominator
// centred under it. The bar lies at the height of the middle of an "=" of the line's letters, so
// that the fraction sits on the formula's axis. Returns the pen position after the bar.
qreal PlaceFraction(QWidget *parent, const GlyphRun &numerator, const GlyphRun &denominator,
                    qreal x, int baseline, int letterSize);

// A one-line label whose text starts at (x, y); y is the top of the line.
QLabel *PlaceText(QWidget *parent, const QString &text, int x, int y, int pixelSize = 11,
                  bool bold = false);
// The same, centred on centreX.
QLabel *PlaceCentredText(QWidget *parent, const QString &text, int centreX, int y);

// The baseline of a label placed by PlaceText.
int Baseline(const QLabel *line);
// Where the character at index `at` of a label's text begins, in its parent's coordinates.
qreal TextX(const QLabel *line, int at);
// The longest run of blanks of a text (its first index and length); such a run is the gap that
// a line of text leaves for a symbol.
std::pair<int, int> LongestBlankRun(const QString &text);

// Sets a symbol into the gap that a line of text leaves for it (its longest run of blanks),
// centred in the gap and on the line's baseline.
void PlaceInGap(const QLabel *line, const GlyphRun &symbol);
// Sets a symbol on the line's baseline right after the first `chars` characters of its text.
void PlaceAfter(const QLabel *line, int chars, const GlyphRun &symbol);

// A black rectangle outline of the given line width, drawn inside its rectangle. It paints
// only its lines, never its interior, so that whatever lies inside stays visible; a rectangle
// no thicker than the line width is a solid bar. It takes no mouse input.
class Outline : public QWidget {
    Q_OBJECT
public:
    Outline(QWidget *parent, const QRect &rect, int lineWidth);
    int LineWidth() const { return lineWidth_; }
    // The painted lines, in the parent's coordinates.
    QList<QRect> Edges() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineWidth_;
};

// A 1-pixel line from (x1, y1) to (x2, y2) exclusive of the end, horizontal or vertical.
Outline *PlaceLine(QWidget *parent, int x1, int y1, int x2, int y2);

// The common frame of the static windows: created hidden at its designed place with a fixed
// client size, the button-face colour, black text in the 11-pixel sans, and a key handler that
// closes the window on Esc and ignores every other key.
class StaticWindow : public QDialog {
    Q_OBJECT
public:
    // Esc (character 27) closes the window: a modal show ends, a plain show is hidden. Every
    // other character is ignored.
    void FormKeyPress(QChar Key);

protected:
    StaticWindow(QWidget *parent, const QString &name, const QString &caption, QSize client,
                 QPoint place, Qt::WindowFlags flags);
    void keyPressEvent(QKeyEvent *event) override;
};
