#include "app/pages/Help4.h"

#include <QCoreApplication>

#include <array>

namespace gearmod {

namespace {

constexpr int CellPadding = 6;
// A row of two-line heads, and every row that holds fewer lines.
constexpr int MinimumRow = 34;

QList<PageRun> CellLines(PageLayout &page, const QRect &cell, const QStringList &lines) {
    return page.CellLines(cell, lines, cell.left() + CellPadding);
}

// The texts of the page, translated where the page is laid out. A text of a cell of more lines
// holds them one a line.
constexpr const char *Context = "gearmod::THelp_4";
QString Tr(const char *text) {
    return QCoreApplication::translate(Context, text);
}
QStringList TrLines(const char *text) {
    return Tr(text).split(QLatin1Char('\n'));
}

//: A head of a table, in lines.
const char *const GearboxLoading = QT_TRANSLATE_NOOP("gearmod::THelp_4", "Gearbox\nLoading");
const char *const Uniform = QT_TRANSLATE_NOOP("gearmod::THelp_4", "Uniform");
//: A kind of loading, in lines.
const char *const ModerateShock = QT_TRANSLATE_NOOP("gearmod::THelp_4", "Moderate\nShock");
//: A kind of loading, in lines.
const char *const MediumShock = QT_TRANSLATE_NOOP("gearmod::THelp_4", "Medium\nShock");
//: A kind of loading, in lines.
const char *const HeavyShock = QT_TRANSLATE_NOOP("gearmod::THelp_4", "Heavy\nShock");

// The table of KA values, upper left. Its corner cell spans the band over the value columns
// and the row of column heads. Each row of values is one line of text, and the heads of the
// three shock columns are two such lines; each head stands at its column, which begins as far
// right of the column's left line as the first value column does of its own.
constexpr int KaLeft = 10;
constexpr int KaRight = 362;
constexpr int KaTop = 52;
constexpr int KaCorner = 110;
constexpr int KaBand = 72;
constexpr int KaHeads = 104;
constexpr int KaRow = 32;
constexpr std::array<int, 3> KaColumnLines{179, 241, 304};
constexpr int KaValuesX = 118;
constexpr int KaIndent = KaValuesX - KaCorner;
const QList<int> KaValueColumns{KaValuesX, KaColumnLines[0] + KaIndent, KaColumnLines[1] + KaIndent,
                                KaColumnLines[2] + KaIndent};
const QList<int> KaShockColumns = KaValueColumns.mid(1);

struct KaValueRow {
    const char *head;
    const char *values;
};

// A reader reads the titles and the band over the value columns, and then the table: the
// corner heads the column of the row heads, each shock column is headed by its two lines, each
// value stands in its row and column.
void KaTable(PageLayout &page) {
    const int centre = (KaLeft + KaRight) / 2;
    const QString title =
        Tr(QT_TRANSLATE_NOOP("gearmod::THelp_4", "APPROXIMATE VALUES OF A FACTOR KA"));
    const QString loads =
        Tr(QT_TRANSLATE_NOOP("gearmod::THelp_4", "WITH RESPECT TO EXTERNAL DYNAMIC LOADS"));
    page.CentredText(title, centre, 18);
    page.CentredText(loads, centre, 32);
    page.CentredLine(
        QRect(KaCorner, KaTop, KaRight - KaCorner, KaBand - KaTop),
        Tr(QT_TRANSLATE_NOOP("gearmod::THelp_4", "Gearbox Loading by a Driven Machine")));

    const std::array<KaValueRow, 4> rows{{
        {Uniform, "1,0                 1,25              1,5                1,75"},
        {ModerateShock, "1,1                 1,35              1,6                1,85"},
        {MediumShock, "1,25               1,5                1,75              2,0"},
        {HeavyShock, "1,5                 1,75              2,0                2,25"},
    }};
    const int bottom = KaHeads + static_cast<int>(rows.size()) * KaRow;

    page.BeginTable(title + QLatin1Char(' ') + loads, static_cast<int>(rows.size()) + 1,
                    static_cast<int>(KaValueColumns.size()) + 1, true);
    page.InCell(0, 0);
    //: The corner head of the table, in lines.
    CellLines(page, QRect(KaLeft, KaTop, KaCorner - KaLeft, KaHeads - KaTop),
              TrLines(QT_TRANSLATE_NOOP("gearmod::THelp_4", "Gearbox\nLoading\nby a Prime Mover")));
    const QRect heads(KaCorner, KaBand, KaRight - KaCorner, KaHeads - KaBand);
    page.InCell(0, 1);
    page.CellLines(heads, TrLines(Uniform), KaValuesX);
    const std::array<const char *, 3> shockHeads{ModerateShock, MediumShock, HeavyShock};
    for (std::size_t i = 0; i < shockHeads.size(); ++i) {
        const int column = static_cast<int>(i);
        page.InCell(0, 2 + column);
        page.CellLines(heads, TrLines(shockHeads[i]), KaShockColumns.at(column));
    }
    page.InCell(-1, -1);

    int top = KaHeads;
    int row = 1;
    for (const KaValueRow &entry : rows) {
        page.InCell(row, 0);
        CellLines(page, QRect(KaLeft, top, KaCorner - KaLeft, KaRow), TrLines(entry.head));
        page.InCell(-1, -1);
        page.ReadWordsInRow(row, 1,
                            page.AtColumns(QString::fromUtf8(entry.values), KaValueColumns,
                                           top + (KaRow - 12) / 2));
        if (top > KaHeads) {
            page.Line(KaLeft, top, KaRight, top);
        }
        top += KaRow;
        ++row;
    }
    page.EndTable();

    page.Frame(QRect(KaLeft, KaTop, KaRight - KaLeft, bottom - KaTop), 2);
    page.Line(KaCorner, KaTop, KaCorner, bottom);
    page.Line(KaCorner, KaBand, KaRight, KaBand);
    page.Line(KaLeft, KaHeads, KaRight, KaHeads);
    for (int x : KaColumnLines) {
        page.Line(x, KaBand, x, bottom);
    }
}

// The two tables of examples: a narrow column of loading heads and a wide one of examples, one
// line of text a line.
struct ExampleRow {
    const char *head;
    const char *examples;
};

// A reader reads the title, and then the table: its heads, and each row headed by its loading.
void ExampleTable(PageLayout &page, const char *titleText, const char *headingText,
                  const QRect &place, int split, const std::vector<ExampleRow> &rows) {
    const QString title = Tr(titleText);
    const QString heading = Tr(headingText);
    page.CentredText(title, place.center().x(), place.top() - 20);
    page.BeginTable(title, static_cast<int>(rows.size()) + 1, 2, true);
    const int headRow = MinimumRow;
    int top = place.top();
    page.InCell(0, 0);
    CellLines(page, QRect(place.left(), top, split - place.left(), headRow),
              TrLines(GearboxLoading));
    page.InCell(0, 1);
    page.CentredLine(QRect(split, top, place.right() + 1 - split, headRow), heading);
    top += headRow;
    int row = 1;
    for (const ExampleRow &entry : rows) {
        const QStringList head = TrLines(entry.head);
        const QStringList examples = TrLines(entry.examples);
        const int lines = static_cast<int>(std::max(head.size(), examples.size()));
        const int height = std::max(lines * PageLayout::CellLinePitch + 8, MinimumRow);
        page.Line(place.left(), top, place.right() + 1, top);
        page.InCell(row, 0);
        CellLines(page, QRect(place.left(), top, split - place.left(), height), head);
        page.InCell(row, 1);
        CellLines(page, QRect(split, top, place.right() + 1 - split, height), examples);
        top += height;
        ++row;
    }
    page.EndTable();
    page.Frame(QRect(place.left(), place.top(), place.width(), top - place.top()), 2);
    page.Line(split, place.top(), split, top);
}

} // namespace

THelp_4::THelp_4(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_4"),
                   tr("Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)"), QSize(749, 499),
                   QPoint(216, 162), Qt::Dialog) {}

void THelp_4::Compose(PageLayout &page) const {
    KaTable(page);

    ExampleTable(page, QT_TRANSLATE_NOOP("gearmod::THelp_4", "EXAMPLES OF DRIVEN MACHINES"),
                 QT_TRANSLATE_NOOP("gearmod::THelp_4", "Driven Machines"), QRect(376, 52, 363, 0),
                 456,
                 {
                     //: Examples of a kind of loading, in lines.
                     {Uniform, QT_TRANSLATE_NOOP("gearmod::THelp_4",
                                                 "generators, conveyors (belt, platform, worm),\n"
                                                 "light elevators, feed gears for machine tools,\n"
                                                 "ventilators, turbo-blowers, turbo-compressors,\n"
                                                 "mixers for constant density materials ")},
                     {ModerateShock, QT_TRANSLATE_NOOP("gearmod::THelp_4",
                                                       "generators, gear pumps, rotary pumps")},
                     //: Examples of a kind of loading, in lines.
                     {MediumShock,
                      QT_TRANSLATE_NOOP("gearmod::THelp_4",
                                        "main drives of machine tools, heavy elevators,\n"
                                        "turning gears of cranes, mine ventilators, mixers\n"
                                        "for variable density materials, multi-cylinder piston\n"
                                        "pumps, feeding pumps")},
                     //: A kind of loading.
                     {QT_TRANSLATE_NOOP("gearmod::THelp_4", "Heavy Impact"),
                      //: Examples of a kind of loading, in lines.
                      QT_TRANSLATE_NOOP("gearmod::THelp_4",
                                        "presses, shears, rubber calenders, rolling mill stands,\n"
                                        "shovel excavators, heavy centrifuges, heavy feed.\n"
                                        "pumps, drilling rigs, briquetting presses, masticators")},
                 });

    ExampleTable(
        page, QT_TRANSLATE_NOOP("gearmod::THelp_4", "EXAMPLES OF PRIME MOVERS"),
        QT_TRANSLATE_NOOP("gearmod::THelp_4", "Prime Movers"), QRect(10, 284, 352, 0), 110,
        {
            {Uniform,
             QT_TRANSLATE_NOOP("gearmod::THelp_4", "electric motor, steam turbine, gas turbine")},
            {ModerateShock,
             QT_TRANSLATE_NOOP("gearmod::THelp_4", "hydraulic motor, steam turbine, gas turbine")},
            {MediumShock, QT_TRANSLATE_NOOP("gearmod::THelp_4", "multi cylinder engine")},
            {HeavyShock, QT_TRANSLATE_NOOP("gearmod::THelp_4", "single cylinder engine")},
        });
}

} // namespace gearmod
