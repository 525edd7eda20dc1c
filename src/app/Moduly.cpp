#include "Moduly.h"

#include <array>
#include <cmath>

TTabulka_modulu *Tabulka_modulu = nullptr;

namespace {

// One row of the table: the value of each of the four column pairs, of the rank the row
// belongs to (odd rows Rank 1, even rows Rank 2); "" where a column pair has already ended.
using ModuleRow = std::array<const char *, 4>;

// The standard normal modules of ČSN 01 4608 in mm, row by row. The numbers keep their decimal
// comma: they are the standard's own notation, not output of the program.
// clang-format off
constexpr std::array<ModuleRow, 20> ModuleRows{{
    {"0,05",  "0,5",   "5",   "50"},
    {"0,055", "0,55",  "5,5", "55"},
    {"0,06",  "0,6",   "6",   "60"},
    {"0,07",  "0,7",   "7",   "70"},
    {"0,08",  "0,8",   "8",   "80"},
    {"0,09",  "0,9",   "9",   "90"},
    {"0,1",   "1",     "10",  "100"},
    {"0,11",  "1,125", "11",  ""},
    {"0,12",  "1,25",  "12",  ""},
    {"0,14",  "1,375", "14",  ""},
    {"0,15",  "1,5",   "16",  ""},
    {"0,18",  "1,75",  "18",  ""},
    {"0,2",   "2",     "20",  ""},
    {"0,22",  "2,25",  "22",  ""},
    {"0,25",  "2,5",   "25",  ""},
    {"0,28",  "2,75",  "28",  ""},
    {"0,3",   "3",     "32",  ""},
    {"0,35",  "3,5",   "36",  ""},
    {"0,4",   "4",     "40",  ""},
    {"0,45",  "4,5",   "45",  ""},
}};
// clang-format on

const QString Heading = QStringLiteral(
    "Rank 1    Rank 2      Rank 1    Rank 2      Rank 1    Rank 2      Rank 1    Rank 2");
constexpr QPoint HeadingPlace{15, 14};
constexpr int FirstRowY = 37;
constexpr int RowPitch = 15;

struct FrameSpec {
    QRect rect;
    int lineWidth;
};
// The heading band and the body share the line between them; the two thin frames over the
// full height mark off the second and the fourth column pair.
constexpr std::array<FrameSpec, 4> Frames{{
    {QRect(9, 8, 394, 25), 2},
    {QRect(9, 31, 394, 312), 2},
    {QRect(105, 8, 105, 335), 1},
    {QRect(305, 8, 97, 335), 1},
}};

struct TextSpec {
    const char *text;
    QPoint place;
};
// The legend fills the space below the fourth column pair, which ends after row 7; "choice"
// stands under the last word of the line above it.
constexpr std::array<TextSpec, 3> Legend{{
    {"Rank 1 - preferred", {311, 187}},
    {"Rank 2 - second", {311, 211}},
    {"choice", {355, 225}},
}};

} // namespace

TTabulka_modulu::TTabulka_modulu(QWidget *parent)
    : StaticWindow(parent, QStringLiteral("Tabulka_modulu"),
                   QStringLiteral("Table of normal modules [mm] by ČSN 01 4608"), QSize(412, 352),
                   QPoint(375, 26), Qt::Window | Qt::WindowMinimizeButtonHint) {}

void TTabulka_modulu::Compose(PageLayout &page) const {
    const PageRun heading = page.Text(Heading, HeadingPlace.x(), HeadingPlace.y());

    // Each entry starts where its column's heading word starts in the heading's own text, so the
    // columns stand under their headings in whatever face the heading is drawn.
    std::array<int, 8> columnX{};
    int from = 0;
    for (int &x : columnX) {
        from = static_cast<int>(Heading.indexOf(QLatin1String("Rank"), from));
        x = static_cast<int>(std::lround(heading.X(from)));
        ++from;
    }
    for (std::size_t row = 0; row < ModuleRows.size(); ++row) {
        const int y = FirstRowY + static_cast<int>(row) * RowPitch;
        const bool rank1 = row % 2 == 0;
        for (std::size_t pair = 0; pair < 4; ++pair) {
            const QString value = QString::fromUtf8(ModuleRows[row][pair]);
            if (value.isEmpty()) {
                continue;
            }
            const QString dash = QStringLiteral("--");
            page.Text(rank1 ? value : dash, columnX[2 * pair], y);
            page.Text(rank1 ? dash : value, columnX[2 * pair + 1], y);
        }
    }
    for (const TextSpec &entry : Legend) {
        page.Text(QString::fromUtf8(entry.text), entry.place.x(), entry.place.y());
    }
    for (const FrameSpec &frame : Frames) {
        page.Frame(frame.rect, frame.lineWidth);
    }
}
