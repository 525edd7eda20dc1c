#include "app/pages/Help1.h"

#include <cmath>

namespace gearmod {

namespace {

// Formula letters are 16 pixels high, their subscripts 13 and every psi 19; in the lines of
// text a symbol takes the text size of symbols (TextSymbol).
constexpr int FormulaLetter = 16;
constexpr int FormulaSub = 13;
constexpr int Psi = 19;
constexpr int SubLower = 4;

const QString psi = QStringLiteral("ψ");

Glyph L(const QString &text) {
    return Letter(text, FormulaLetter);
}
Glyph Sub(const QString &text) {
    return Index(text, FormulaSub, SubLower);
}
Glyph Space() {
    return L(QStringLiteral(" "));
}
GlyphRun PsiWith(const QString &index) {
    return {Letter(psi, Psi), Sub(index)};
}
GlyphRun Equals() {
    return {Space(), L(QStringLiteral("=")), Space()};
}
// The product dot of the formulas is a bold middle dot.
GlyphRun Times() {
    return {Space(), Letter(QStringLiteral("·"), FormulaLetter, true), Space()};
}

// A formula set from left to right on its baseline, read as one line of text.
struct Formula {
    Formula(PageLayout &on, qreal from, int line) : page(on), x(from), baseline(line) {
        page.BeginLine();
    }
    ~Formula() { page.EndLine(); }
    Formula(const Formula &) = delete;
    Formula &operator=(const Formula &) = delete;

    PageLayout &page;
    qreal x;
    int baseline;

    Formula &Run(const GlyphRun &run) {
        x = page.Run(run, x, baseline);
        return *this;
    }
    Formula &Fraction(const GlyphRun &numerator, const GlyphRun &denominator) {
        x = page.Fraction(numerator, denominator, x, baseline, FormulaLetter);
        return *this;
    }
};

constexpr int FormulaX = 14;

// The legend at the upper right; its second and fourth lines leave a gap after their letter
// for the subscript.
//: The letter b, its gap and what it stands for.
constexpr TextLine LegendB{QT_TRANSLATE_NOOP("gearmod::THelp_1", "b    - facewidth [mm]"), 262, 12};
//: The letter m, a gap for its subscript n and what it stands for; the note under this line
//: stands under the first word after the dash.
constexpr TextLine LegendM{QT_TRANSLATE_NOOP("gearmod::THelp_1", "m   - normal module [mm]"), 262,
                           28};
// The note under the module stands indented, under the words it explains.
constexpr TextLine LegendBack{
    QT_TRANSLATE_NOOP("gearmod::THelp_1", "(at back cone for bevel gear)"), 0, 42};
//: The letter R, a gap for its subscript e and what it stands for.
constexpr TextLine LegendR{
    QT_TRANSLATE_NOOP("gearmod::THelp_1", "R   - outside cone distance [mm]"), 262, 58};

// The text across the middle of the window; the lines that name a ratio leave a gap for it.
constexpr TextLine Cylindrical{
    QT_TRANSLATE_NOOP("gearmod::THelp_1", "CYLINDRICAL  ( SPUR AND HELICAL ) GEARS"), 14, 124};
//: The longest run of blanks is the gap in which the ratio's symbol is set.
constexpr TextLine CylindricalRange{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_1",
        "Facewidth ratio         is most often between 10···25, exceptionally between 5···35."),
    34, 140};
constexpr TextLine Bevel{QT_TRANSLATE_NOOP("gearmod::THelp_1", "BEVEL GEARS"), 14, 162};
//: The longest run of blanks is the gap in which the ratio's symbol is set.
constexpr TextLine BevelRange{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_1",
        "Facewidth ratio         is most often between 7···12, exceptionally between 5···16"),
    34, 178};
//: The longest run of blanks is the gap in which the ratio's symbol is set.
constexpr TextLine BevelCriterion{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_1",
        "(it depends on used manufacturing). Next facewidth type        is a criterion,  "),
    34, 194};
constexpr TextLine BevelBlink{
    QT_TRANSLATE_NOOP(
        "gearmod::THelp_1",
        "which can move between 0,25···0,35. If outside, its value will blink redish."),
    34, 210};

// Where the explanation of a legend line begins: the first letter after its dash.
int ExplanationStart(const QString &legend) {
    const qsizetype dash = legend.indexOf(QLatin1Char('-'));
    qsizetype at = dash < 0 ? 0 : dash + 1;
    while (at < legend.size() && legend.at(at).isSpace()) {
        ++at;
    }
    return static_cast<int>(at);
}

} // namespace

THelp_1::THelp_1(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_1"), tr("Facewidth Ratio"), QSize(477, 321),
                   QPoint(288, 37), Qt::Dialog) {}

// In reading order: the two formulas at the top with the legend beside them, the text, and the
// formula of the bevel gears at the bottom.
void THelp_1::Compose(PageLayout &page) const {
    const QString b = QStringLiteral("b");
    const QString m = QStringLiteral("m");

    Formula{page, FormulaX, 36}
        .Run(PsiWith(m))
        .Run(Equals())
        .Fraction({L(b)}, {L(m), Sub(QStringLiteral("n"))});
    Formula{page, FormulaX, 92}
        .Run(PsiWith(QStringLiteral("d1")))
        .Run(Equals())
        .Fraction({L(b)}, {L(QStringLiteral("d")), Sub(QStringLiteral("1"))})
        .Run(Equals())
        .Run(PsiWith(m))
        .Run(Times())
        .Fraction({L(QStringLiteral("cos β"))}, {L(QStringLiteral("z")), Sub(QStringLiteral("1"))});

    page.Text(LegendB);
    const PageRun module = page.Text(LegendM);
    page.After(module, 1, TextSymbol({}, QStringLiteral("n")));
    const int explained = static_cast<int>(std::lround(module.X(ExplanationStart(module.text))));
    page.Text(LegendBack, explained);
    page.After(page.Text(LegendR), 1, TextSymbol({}, QStringLiteral("e")));

    page.Text(Cylindrical);
    page.InGap(page.Text(CylindricalRange), TextSymbol(psi, m));
    page.Text(Bevel);
    page.InGap(page.Text(BevelRange), TextSymbol(psi, m));
    page.InGap(page.Text(BevelCriterion), TextSymbol(psi, QStringLiteral("L")));
    page.Text(BevelBlink);

    Formula{page, FormulaX, 280}
        .Run(PsiWith(QStringLiteral("L")))
        .Run(Equals())
        .Fraction({L(b)}, {L(QStringLiteral("R")), Sub(QStringLiteral("e"))})
        .Run(Equals())
        .Run(PsiWith(m))
        .Run(Times())
        .Fraction({L(QStringLiteral("2·sin δ")), Sub(QStringLiteral("1"))},
                  {L(QStringLiteral("z")), Sub(QStringLiteral("1"))});
}

} // namespace gearmod
