/*
 * Builds a static help window of three framed tables on the application factor: its values at the
 * upper left, driven machines at the right and prime movers below the values. The value table has
 * fixed rows and columns, and one label carries a whole row of numbers. The two example tables
 * share a routine that makes each row as high as its longer cell needs and so finds its own bottom
 * edge. Both kinds place their texts through the same cell helpers and draw the outer frame after
 * the rows.
 */
#include "Help4.h"

#include <QLabel>

#include <array>
#include <cmath>

THelp_4 *Help_4 = nullptr;

namespace {

constexpr int LinePitch = 13;
constexpr int CellPadding = 6;
// A row of two-line heads, and every row that holds fewer lines.
constexpr int MinimumRow = 34;

// The lines of a cell, one label each, left-aligned and centred as a block on the cell's
// height.
void CellLines(QWidget *window, const QRect &cell, const QStringList &lines, int x) {
    // The block is centred by whole line pitches. The corner cell of the value table is 52 high
    // and holds three lines, 39 pixels, so its first line starts (52 - 39) / 2 = 6 below the
    // cell's top, at 58, and the next ones at 71 and 84.
    const int height = static_cast<int>(lines.size()) * LinePitch;
    int y = cell.top() + (cell.height() - height) / 2;
    for (const QString &line : lines) {
        PlaceText(window, line, x, y);
        y += LinePitch;
    }
}
void CellLines(QWidget *window, const QRect &cell, const QStringList &lines) {
    CellLines(window, cell, lines, cell.left() + CellPadding);
}
// Centred both ways, counting 12 pixels for the height of the text: in the 20-pixel band from 52
// to 72 the line starts at 56.
void CentredLine(QWidget *window, const QRect &cell, const QString &line) {
    PlaceCentredText(window, line, cell.center().x(), cell.top() + (cell.height() - 12) / 2);
}

// A framed table: the outer frame 2 pixels wide, the lines inside it 1 pixel.
void Frame(QWidget *window, const QRect &outer) {
    new Outline(window, outer, 2);
}

const QStringList GearboxLoading{QStringLiteral("Gearbox"), QStringLiteral("Loading")};
const QStringList Uniform{QStringLiteral("Uniform")};
const QStringList ModerateShock{QStringLiteral("Moderate"), QStringLiteral("Shock")};
const QStringList MediumShock{QStringLiteral("Medium"), QStringLiteral("Shock")};
const QStringList HeavyShock{QStringLiteral("Heavy"), QStringLiteral("Shock")};

// The table of KA values, upper left. Its corner cell spans the band over the value columns
// and the row of column heads; each row of values is one label whose blanks set the numbers
// under their columns, and the heads of the three shock columns are two labels of that kind.
constexpr int KaLeft = 10;
constexpr int KaRight = 362;
constexpr int KaTop = 52;
constexpr int KaCorner = 110;
constexpr int KaBand = 72;
constexpr int KaHeads = 104;
constexpr int KaRow = 32;
// These lines start below the band, so the heading there runs unbroken over all four value
// columns. They are independent of the blanks in the value strings: a change to one has to be
// matched in the other.
constexpr std::array<int, 3> KaColumnLines{179, 241, 304};
constexpr int KaValuesX = 118;

// The string holds all four numbers of a row, so its blanks are part of the layout and must not be
// trimmed or collapsed.
struct KaRowSpec {
    QStringList head;
    const char *values;
};

void KaTable(QWidget *window) {
    const int centre = (KaLeft + KaRight) / 2;
    PlaceCentredText(window, QStringLiteral("APPROXIMATE VALUES OF A FACTOR KA"), centre, 18);
    PlaceCentredText(window, QStringLiteral("WITH RESPECT TO EXTERNAL DYNAMIC LOADS"), centre, 32);

    const std::array<KaRowSpec, 4> rows{{
        {Uniform, "1,0                 1,25              1,5                1,75"},
        {ModerateShock, "1,1                 1,35              1,6                1,85"},
        {MediumShock, "1,25               1,5                1,75              2,0"},
        {HeavyShock, "1,5                 1,75              2,0                2,25"},
    }};
    // Four rows of 32 below 104 end the table at 232. A further row would push this edge towards
    // the title of the prime movers table, which stands at 264.
    const int bottom = KaHeads + static_cast<int>(rows.size()) * KaRow;

    CellLines(
        window, QRect(KaLeft, KaTop, KaCorner - KaLeft, KaHeads - KaTop),
        {QStringLiteral("Gearbox"), QStringLiteral("Loading"), QStringLiteral("by a Prime Mover")});
    CentredLine(window, QRect(KaCorner, KaTop, KaRight - KaCorner, KaBand - KaTop),
                QStringLiteral("Gearbox Loading by a Driven Machine"));

    int top = KaHeads;
    QLabel *firstValues = nullptr;
    for (const KaRowSpec &row : rows) {
        const QRect cell(KaLeft, top, KaCorner - KaLeft, KaRow);
        CellLines(window, cell, row.head);
        QLabel *values =
            PlaceText(window, QString::fromUtf8(row.values), KaValuesX, top + (KaRow - 12) / 2);
        if (firstValues == nullptr) {
            firstValues = values;
        }
        // The first row needs no line of its own, as the one under the column heads is drawn with
        // the frame below.
        if (top > KaHeads) {
            PlaceLine(window, KaLeft, top, KaRight, top);
        }
        top += KaRow;
    }

    // The heads stand over the columns of their values: the first value row gives where the
    // second column begins.
    const QString firstRow = firstValues->text();
    // Finds the x of the second number by measuring the label, so the shock heads follow the font
    // in use. The search text must occur in the first row: if that value is edited, this literal
    // has to change with it, or the index becomes -1.
    const int shockColumns = static_cast<int>(
        std::lround(TextX(firstValues, static_cast<int>(firstRow.indexOf(QLatin1String("1,25"))))));
    const QRect heads(KaCorner, KaBand, KaRight - KaCorner, KaHeads - KaBand);
    CellLines(window, heads, Uniform, KaValuesX);
    CellLines(window, heads,
              {QStringLiteral("Moderate        Medium         Heavy"),
               QStringLiteral("Shock            Shock          Shock")},
              shockColumns);

    Frame(window, QRect(KaLeft, KaTop, KaRight - KaLeft, bottom - KaTop));
    PlaceLine(window, KaCorner, KaTop, KaCorner, bottom);
    PlaceLine(window, KaCorner, KaBand, KaRight, KaBand);
    PlaceLine(window, KaLeft, KaHeads, KaRight, KaHeads);
    for (int x : KaColumnLines) {
        PlaceLine(window, x, KaBand, x, bottom);
    }
}

// The two tables of examples: a narrow column of loading heads and a wide one of examples, one
// label a line.
struct ExampleRow {
    QStringList head;
    QStringList examples;
};

// Only the left, top and width of place are used; callers pass a height of 0, since the real one
// comes out of the rows. The split is an x in the window, not an offset from the table's left
// edge.
void ExampleTable(QWidget *window, const QString &title, const QString &heading, const QRect &place,
                  int split, const std::vector<ExampleRow> &rows) {
    PlaceCentredText(window, title, place.center().x(), place.top() - 20);
    const int headRow = MinimumRow;
    int top = place.top();
    CellLines(window, QRect(place.left(), top, split - place.left(), headRow), GearboxLoading);
    // QRect's right() is left + width - 1, hence the added 1: a table at 376 with width 363 has
    // right() 738 and its edge at 739, which gives this cell 739 - 456 = 283 pixels.
    CentredLine(window, QRect(split, top, place.right() + 1 - split, headRow), heading);
    top += headRow;
    for (const ExampleRow &row : rows) {
        const int lines = static_cast<int>(std::max(row.head.size(), row.examples.size()));
        // The 8 pixels are shared above and below the text. Four lines give 4 * 13 + 8 = 60, three
        // give 47, and one or two give the minimum of 34. Lines are not wrapped here, so each
        // string must fit the column's width by itself.
        const int height = std::max(lines * LinePitch + 8, MinimumRow);
        PlaceLine(window, place.left(), top, place.right() + 1, top);
        CellLines(window, QRect(place.left(), top, split - place.left(), height), row.head);
        CellLines(window, QRect(split, top, place.right() + 1 - split, height), row.examples);
        top += height;
    }
    // Frame and column line have to wait for the loop, because only then is top the table's bottom
    // edge.
    Frame(window, QRect(place.left(), place.top(), place.width(), top - place.top()));
    PlaceLine(window, split, place.top(), split, top);
}

} // namespace

THelp_4::THelp_4(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Help_4"),
                   QStringLiteral("Application Factor KA    (ČSN 01 4686 part 2, tab. 3,4,5)"),
                   QSize(749, 499), QPoint(216, 162), Qt::Dialog) {
    KaTable(this);

    // The rows come to 60, 34, 60 and 47 pixels; with the head row of 34 the table runs from 52 to
    // 287.
    ExampleTable(this, QStringLiteral("EXAMPLES OF DRIVEN MACHINES"),
                 QStringLiteral("Driven Machines"), QRect(376, 52, 363, 0), 456,
                 {
                     {Uniform,
                      {QStringLiteral("generators, conveyors (belt, platform, worm),"),
                       QStringLiteral("light elevators, feed gears for machine tools,"),
                       QStringLiteral("ventilators, turbo-blowers, turbo-compressors,"),
                       QStringLiteral("mixers for constant density materials ")}},
                     {ModerateShock, {QStringLiteral("generators, gear pumps, rotary pumps")}},
                     {MediumShock,
                      {QStringLiteral("main drives of machine tools, heavy elevators,"),
                       QStringLiteral("turning gears of cranes, mine ventilators, mixers"),
                       QStringLiteral("for variable density materials, multi-cylinder piston"),
                       QStringLiteral("pumps, feeding pumps")}},
                     {{QStringLiteral("Heavy Impact")},
                      {QStringLiteral("presses, shears, rubber calenders, rolling mill stands,"),
                       QStringLiteral("shovel excavators, heavy centrifuges, heavy feed."),
                       QStringLiteral("pumps, drilling rigs, briquetting presses, masticators")}},
                 });

    // Same left edge, split and right edge as the value table above it (10, 110 and 362), so the
    // columns of the two line up. Five rows of 34, the head row included, end it at 454, inside
    // the window's height of 499.
    ExampleTable(
        this, QStringLiteral("EXAMPLES OF PRIME MOVERS"), QStringLiteral("Prime Movers"),
        QRect(10, 284, 352, 0), 110,
        {
            {Uniform, {QStringLiteral("electric motor, steam turbine, gas turbine")}},
            {ModerateShock, {QStringLiteral("hydraulic motor, steam turbine, gas turbine")}},
            {MediumShock, {QStringLiteral("multi cylinder engine")}},
            {HeavyShock, {QStringLiteral("single cylinder engine")}},
        });
}
