#include "Help1.h"

#include <QLabel>

#include <cmath>

THelp_1 *Help_1 = nullptr;

namespace {

// Formula letters are 16 pixels high, their subscripts 13 and every psi 19; in the lines of
// text a symbol takes the 13-pixel size with 9-pixel subscripts.
constexpr int Letter = 16;
constexpr int FormulaSub = 13;
constexpr int Psi = 19;
constexpr int SubLower = 4;
constexpr int TextSymbol = 13;
constexpr int TextSub = 9;
constexpr int TextSubLower = 3;

const QString psi = QStringLiteral("ψ");

Glyph L(const QString &text) {
    return {text, Letter, 0, false};
}
Glyph Sub(const QString &text) {
    return {text, FormulaSub, SubLower, false};
}
Glyph Space() {
    return {QStringLiteral(" "), Letter, 0, false};
}
GlyphRun PsiWith(const QString &index) {
    return {{psi, Psi, 0, false}, Sub(index)};
}
GlyphRun Equals() {
    return {Space(), L(QStringLiteral("=")), Space()};
}
// The product dot of the formulas is a bold middle dot.
GlyphRun Times() {
    return {Space(), {QStringLiteral("·"), Letter, 0, true}, Space()};
}
GlyphRun TextPsi(const QString &index) {
    return {{psi, TextSymbol, 0, false}, {index, TextSub, TextSubLower, false}};
}

struct Formulas {
    QWidget *window;
    qreal x;
    int baseline;

    Formulas &Run(const GlyphRun &run) {
        x = PlaceRun(window, run, x, baseline);
        return *this;
    }
    Formulas &Fraction(const GlyphRun &numerator, const GlyphRun &denominator) {
        x = PlaceFraction(window, numerator, denominator, x, baseline, Letter);
        return *this;
    }
};

constexpr int FormulaX = 14;

struct LineSpec {
    const char *text;
    int x;
    int y;
};
// The legend at the upper right; its second and fourth lines leave a gap after their letter
// for the subscript.
constexpr LineSpec LegendB{"b    - facewidth [mm]", 262, 12};
constexpr LineSpec LegendM{"m   - normal module [mm]", 262, 28};
// The note under the module stands indented, under the words it explains.
constexpr LineSpec LegendBack{"(at back cone for bevel gear)", 0, 42};
constexpr LineSpec LegendR{"R   - outside cone distance [mm]", 262, 58};

// The text across the middle of the window; the lines that name a ratio leave a gap for it.
constexpr LineSpec Cylindrical{"CYLINDRICAL  ( SPUR AND HELICAL ) GEARS", 14, 124};
constexpr LineSpec CylindricalRange{
    "Facewidth ratio         is most often between 10···25, exceptionally between 5···35.", 34,
    140};
constexpr LineSpec Bevel{"BEVEL GEARS", 14, 162};
constexpr LineSpec BevelRange{
    "Facewidth ratio         is most often between 7···12, exceptionally between 5···16", 34, 178};
constexpr LineSpec BevelCriterion{
    "(it depends on used manufacturing). Next facewidth type        is a criterion,  ", 34, 194};
constexpr LineSpec BevelBlink{
    "which can move between 0,25···0,35. If outside, its value will blink redish.", 34, 210};

QLabel *Line(QWidget *window, const LineSpec &line) {
    return PlaceText(window, QString::fromUtf8(line.text), line.x, line.y);
}

} // namespace

THelp_1::THelp_1(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_1"), QStringLiteral("Facewidth Ratio"),
                   QSize(477, 321), QPoint(288, 37), Qt::Dialog) {
    const QString b = QStringLiteral("b");
    const QString m = QStringLiteral("m");

    Formulas{this, FormulaX, 36}
        .Run(PsiWith(m))
        .Run(Equals())
        .Fraction({L(b)}, {L(m), Sub(QStringLiteral("n"))});
    Formulas{this, FormulaX, 92}
        .Run(PsiWith(QStringLiteral("d1")))
        .Run(Equals())
        .Fraction({L(b)}, {L(QStringLiteral("d")), Sub(QStringLiteral("1"))})
        .Run(Equals())
        .Run(PsiWith(m))
        .Run(Times())
        .Fraction({L(QStringLiteral("cos β"))}, {L(QStringLiteral("z")), Sub(QStringLiteral("1"))});
    Formulas{this, FormulaX, 280}
        .Run(PsiWith(QStringLiteral("L")))
        .Run(Equals())
        .Fraction({L(b)}, {L(QStringLiteral("R")), Sub(QStringLiteral("e"))})
        .Run(Equals())
        .Run(PsiWith(m))
        .Run(Times())
        .Fraction({L(QStringLiteral("2·sin δ")), Sub(QStringLiteral("1"))},
                  {L(QStringLiteral("z")), Sub(QStringLiteral("1"))});

    Line(this, LegendB);
    const QLabel *module = Line(this, LegendM);
    PlaceAfter(module, 1, {{QStringLiteral("n"), TextSub, TextSubLower, false}});
    const int explained = static_cast<int>(std::lround(
        TextX(module, static_cast<int>(module->text().indexOf(QLatin1String("normal"))))));
    PlaceText(this, QString::fromUtf8(LegendBack.text), explained, LegendBack.y);
    PlaceAfter(Line(this, LegendR), 1, {{QStringLiteral("e"), TextSub, TextSubLower, false}});

    Line(this, Cylindrical);
    PlaceInGap(Line(this, CylindricalRange), TextPsi(m));
    Line(this, Bevel);
    PlaceInGap(Line(this, BevelRange), TextPsi(m));
    PlaceInGap(Line(this, BevelCriterion), TextPsi(QStringLiteral("L")));
    Line(this, BevelBlink);
}
