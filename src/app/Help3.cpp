/*
 * Builds a static help window on the face load distribution factor from single labels at pixel
 * positions. The constructor works downwards: a heading made of a symbol and bold text, two lines
 * on the factor's range and what it depends on, then a note whose lines hang to the right of a
 * bold lead word. Symbols with subscripts are runs of their own, so a text that names one holds a
 * stretch of blanks, and the run is laid over it once the label stands.
 */
#include "Help3.h"

#include <QLabel>

THelp_3 *Help_3 = nullptr;

namespace {

// The heading's K is 16 pixels high with a 12-pixel subscript; in the lines of text the
// symbols take 13 pixels with 9-pixel subscripts.
constexpr int HeadingLetter = 16;
constexpr int HeadingSub = 12;
constexpr int TextSymbol = 13;
constexpr int TextSub = 9;

GlyphRun KHbeta(int letter, int sub, int lower) {
    return {{QStringLiteral("K"), letter, 0, false}, {QStringLiteral("Hβ"), sub, lower, false}};
}
GlyphRun TextKHbeta() {
    return KHbeta(TextSymbol, TextSub, 3);
}
GlyphRun TextPsiD1() {
    return {{QStringLiteral("ψ"), TextSymbol, 0, false}, {QStringLiteral("d1"), TextSub, 3, false}};
}

// The x here counts only for the two-argument Line below. The note's lines carry 0 because their
// position is measured at run time, and the heading takes neither coordinate from its entry.
struct LineSpec {
    const char *text;
    int x;
    int y;
    bool bold;
};
constexpr int HeadingX = 14;
constexpr int HeadingBaseline = 28;
constexpr LineSpec Heading{"-  Face Load Distribution Factor (surface)", 0, 0, true};
constexpr LineSpec Range{
    "Range from 1 (uniform contact along the facewidth)  to circa 2,5 (one edge contact)", 34, 50,
    false};
constexpr LineSpec DependsOn{"This factor depends on facewidth ratio         , transmission "
                             "scheme and teeth surface hardness",
                             34, 70, false};
// The note's three lines share the left edge of its text, right of the bold "Note - ".
constexpr LineSpec Note{"Note - ", 14, 106, true};
constexpr LineSpec NoteChanging{
    "any input of above mentioned parameters results in immediate changing          .", 0, 106,
    false};
constexpr LineSpec NoteDirect{
    "As far as           is input directly, it will not change itself after changing other "
    "inputs, ",
    0, 125, false};
constexpr LineSpec NoteScheme{
    "unless changing the number of transmission scheme (it clears direct input          ).", 0, 144,
    false};

QLabel *Line(QWidget *window, const LineSpec &line, int x) {
    return PlaceText(window, QString::fromUtf8(line.text), x, line.y, 11, line.bold);
}
QLabel *Line(QWidget *window, const LineSpec &line) {
    return Line(window, line, line.x);
}

} // namespace

THelp_3::THelp_3(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_3"), QStringLiteral("Factor KHbeta"),
                   QSize(504, 182), QPoint(284, 29), Qt::Dialog) {
    const qreal afterSymbol =
        PlaceRun(this, KHbeta(HeadingLetter, HeadingSub, 4), HeadingX, HeadingBaseline);
    // The label starts at the origin and is moved afterwards, because its top edge depends on the
    // ascent of the font it was given. With an ascent of 10 the top would be 28 - 10 = 18, which
    // puts the text on the symbol's baseline.
    QLabel *heading = PlaceText(this, QString::fromUtf8(Heading.text), 0, 0, 11, true);
    heading->move(static_cast<int>(afterSymbol) + 6,
                  HeadingBaseline - QFontMetrics(heading->font()).ascent());

    Line(this, Range);
    PlaceInGap(Line(this, DependsOn), TextPsiD1());

    const QLabel *note = Line(this, Note);
    // Measured from the placed label, so the three lines follow the real width of the bold text in
    // the current font.
    const int noteText = note->x() + note->width();
    PlaceInGap(Line(this, NoteChanging, noteText), TextKHbeta());
    PlaceInGap(Line(this, NoteDirect, noteText), TextKHbeta());
    PlaceInGap(Line(this, NoteScheme, noteText), TextKHbeta());
}
