#include "app/pages/Help3.h"

#include "app/look/WindowLook.h"

#include <QFontMetrics>

namespace gearmod {

namespace {

// The heading's K is 16 pixels high with a 12-pixel subscript; in the lines of text the
// symbols take the text size of symbols (TextSymbol).
constexpr int HeadingLetter = 16;
constexpr int HeadingSub = 12;
constexpr int HeadingSubLower = 4;

const QString K = QStringLiteral("K");
const QString Hbeta = QStringLiteral("Hβ");
// How the factor is spelt in line, as the report and the field's name spell it.
const QString KHbeta = QStringLiteral("KHbeta");

constexpr int HeadingX = 14;
constexpr int HeadingBaseline = 28;
// The heading's text follows its symbol after a small space.
constexpr int HeadingSpace = 6;
// The heading stands after its symbol, on the symbol's baseline.
//: Follows the symbol of the factor, K with the subscript Hβ.
constexpr TextLine Heading{
    QT_TRANSLATE_NOOP("gearmod::THelp_3", "-  Face Load Distribution Factor (surface)"), 0, 0,
    true};
constexpr TextLine Range{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_3",
        "Range from 1 (uniform contact along the facewidth)  to circa 2,5 (one edge contact)"),
    34, 50};
//: The longest run of blanks is the gap in which the symbol of the ratio ψd1 is set.
constexpr TextLine DependsOn{QT_TRANSLATE_NOOP("gearmod::THelp_3",
                                               "This factor depends on facewidth ratio         , "
                                               "transmission scheme and teeth surface hardness"),
                             34, 70};
// The note's three lines share the left edge of its text, right of the bold "Note - ".
constexpr TextLine Note{QT_TRANSLATE_NOOP("gearmod::THelp_3", "Note - "), 14, 106, true};
//: The longest run of blanks is the gap in which the symbol of the factor KHβ is set.
constexpr TextLine NoteChanging{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_3",
        "any input of above mentioned parameters results in immediate changing          ."),
    0, 106};
//: The longest run of blanks is the gap in which the symbol of the factor KHβ is set.
constexpr TextLine NoteDirect{
    QT_TRANSLATE_NOOP("gearmod::THelp_3",
                      "As far as           is input directly, it will not change itself after "
                      "changing other inputs, "),
    0, 125};
//: The longest run of blanks is the gap in which the symbol of the factor KHβ is set.
constexpr TextLine NoteScheme{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_3",
        "unless changing the number of transmission scheme (it clears direct input          )."),
    0, 144};

} // namespace

THelp_3::THelp_3(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_3"), tr("Factor KHbeta"), QSize(504, 182),
                   QPoint(284, 29), Qt::Dialog) {}

// The heading reads with its symbol, and the note's first line with the note's label.
void THelp_3::Compose(PageLayout &page) const {
    page.BeginLine();
    const qreal afterSymbol =
        page.Run({Letter(K, HeadingLetter), Index(Hbeta, HeadingSub, HeadingSubLower)}, HeadingX,
                 HeadingBaseline, KHbeta);
    const QFont headingFont = SansFont(11, Heading.bold);
    page.Text(tr(Heading.text), static_cast<int>(afterSymbol) + HeadingSpace,
              HeadingBaseline - QFontMetrics(headingFont).ascent(), 11, Heading.bold);
    page.EndLine();

    page.Text(Range);
    page.InGap(page.Text(DependsOn), TextSymbol(QStringLiteral("ψ"), QStringLiteral("d1")));

    page.BeginLine();
    const PageRun note = page.Text(Note);
    const int noteText = note.box.right() + 1;
    const PageRun changing = page.Text(NoteChanging, noteText);
    page.EndLine();
    page.InGap(changing, TextSymbol(K, Hbeta), KHbeta);
    for (const TextLine &line : {NoteDirect, NoteScheme}) {
        page.InGap(page.Text(line, noteText), TextSymbol(K, Hbeta), KHbeta);
    }
}

} // namespace gearmod
